#pragma once
// Labels with markup: <b>, <i>, <color=#rrggbb[aa]> and <size=N> (N in canvas units), nested,
// each closed by its </tag>. Unknown or malformed tags stay in the text as they are. Lines wrap
// at word boundaries and each line is aligned on its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/graphics.h"

namespace wx {

struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0;  // canvas units
};

// One placed piece of a laid-out label, in pixels from the block's top-left (y down).
struct RichPiece {
    std::string text;
    int px = 0;
    TextFont font = TextFont::Regular;
    bool hasColor = false;
    Color color;
    float x = 0, top = 0;
    int line = 0;
};

struct RichLayout {
    std::vector<RichPiece> pieces;
    std::vector<float> lineWidths;
    float width = 0, height = 0;
};

class RichText {
public:
    static bool HasTags(const std::string& s);
    // Runs of equal style, in order; `baseSize` and `bold` are the label's own.
    static std::vector<RichRun> Parse(const std::string& s, float baseSize, bool bold);
    // The text without its tags.
    static std::string Strip(const std::string& s);
    // Lays out runs at `scale` pixels per canvas unit, wrapping at `wrapPx` (0: no wrap).
    static RichLayout Layout(Graphics& g, const std::vector<RichRun>& runs, float scale,
                             float wrapPx);
};

}  // namespace wx
