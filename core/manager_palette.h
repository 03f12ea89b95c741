#pragma once
// The program's named colours and small conversions between numbers, text and colours. The two
// transparent ends are where the screen fades start.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

class ManagerPalette {
public:
    static inline const wx::Color TransparentWhite{1, 1, 1, 0};
    static inline const wx::Color Transparent1{1, 1, 1, 0.1f};
    static inline const wx::Color TransparentBlack{0, 0, 0, 0};

    static inline const std::vector<wx::Color> Colors{
        {0.4f, 0.7f, 0.2f}, {0.4f, 0, 0.5f}, {0, 0.7f, 0.64f}, {0.85f, 0.7f, 0.23f}};

    // RGB values: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
    static inline const std::vector<int> ColorsHex{0x046A38, 0x009639, 0x40C1AC, 0xF4DA40,
                                                   0x9BCBEB, 0x407EC9, 0x0033A0, 0x041E42,
                                                   0xE4002B, 0xED8B00, 0xF1C400};

    // The same values under their colour-system names, in the same order.
    static inline const std::vector<std::pair<std::string, int>> ColorsPantone{
        {"PANTONE 349C", 0x046A38},  {"PANTONE 355C", 0x009639}, {"PANTONE 7465C", 0x40C1AC},
        {"PANTONE 7404C", 0xF4DA40}, {"PANTONE 291C", 0x9BCBEB}, {"PANTONE 660C", 0x407EC9},
        {"PANTONE 286C", 0x0033A0},  {"PANTONE 282C", 0x041E42}, {"PANTONE 185C", 0xE4002B},
        {"PANTONE 144C", 0xED8B00},  {"PANTONE 7406C", 0xF1C400}};

    // The RGB value of a name of ColorsPantone, or nothing.
    static std::optional<int> Pantone(std::string_view name);

    // Whole-number percentages 0 to 100; opaque.
    static wx::Color CMYK2Color(int c, int m, int y, int k);
    static wx::Color Hex2Color(int hex, float alpha);
    // Exactly six hexadecimal digits RRGGBB, no leading "#"; anything else logs a warning and
    // gives nothing.
    static std::optional<wx::Color> Hex2Color(std::string_view hex);
    // "#RRGGBB" in upper case; alpha is dropped.
    static std::string Color2Hex(Color32 color);
    // The colour taken to bytes first (rounded, held to [0, 1]).
    static std::string Color2Hex(wx::Color color);
    static Color32 ToColor32(wx::Color color);
};
