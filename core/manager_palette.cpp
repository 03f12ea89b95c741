/*
 * Converts colours between packed integers, hexadecimal text, CMYK percentages and the engine's
 * float channels. Text is read into three bytes and divided by 255; on the way back both Color2Hex
 * overloads share one formatter, the float one going through ToColor32 first. No state is kept,
 * and an unknown name or malformed text comes back as an empty optional.
 */
#include "core/manager_palette.h"

#include <cmath>

#include "platform/log.h"

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

uint8_t ToByte(float v) {
    // Clamped before scaling, because a value above 1 would pass 255 and wrap in the cast; 0.5
    // gives 127.5, which lround takes to 128.
    return static_cast<uint8_t>(std::lround(wx::mathf::Clamp01(v) * 255.0f));
}

}  // namespace

std::optional<int> ManagerPalette::Pantone(std::string_view name) {
    for (const auto& [n, value] : ColorsPantone)
        if (n == name) return value;
    return std::nullopt;
}

wx::Color ManagerPalette::CMYK2Color(int c, int m, int y, int k) {
    // Black scales the other three inks: c = 50 with k = 20 gives red 0.5 * 0.8 = 0.4.
    float black = 1.0f - k / 100.0f;
    return {(1.0f - c / 100.0f) * black, (1.0f - m / 100.0f) * black, (1.0f - y / 100.0f) * black,
            1};
}

wx::Color ManagerPalette::Hex2Color(int hex, float alpha) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
            alpha};
}

std::optional<wx::Color> ManagerPalette::Hex2Color(std::string_view hex) {
    int bytes[3] = {0, 0, 0};
    bool ok = hex.size() == 6;
    // Each pair of digits makes one byte: "FF8000" gives 255, 128 and 0.
    for (size_t i = 0; ok && i < 6; i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        ok = hi >= 0 && lo >= 0;
        if (ok) bytes[i / 2] = hi * 16 + lo;
    }
    if (!ok) {
        wx::Debug::LogWarning("ManagerPalette: not a colour of six hexadecimal digits: \"" +
                              std::string(hex) + "\"");
        return std::nullopt;
    }
    return wx::Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1};
}

std::string ManagerPalette::Color2Hex(Color32 color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (uint8_t v : {color.r, color.g, color.b}) {
        out += kDigits[v >> 4];
        out += kDigits[v & 0xF];
    }
    return out;
}

std::string ManagerPalette::Color2Hex(wx::Color color) {
    return Color2Hex(ToColor32(color));
}

Color32 ManagerPalette::ToColor32(wx::Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}
