/*
 * Draws the parts of a progress bar as SVG text and turns each into a sprite. Each public function
 * opens a document of the asked pixel size, appends rectangles from back to front, closes it and
 * passes it on with a key made from the kind and the size.
 */
#include "menus/progress_bar_art.h"

#include <cstdio>

namespace ProgressBarArt {

namespace {

// One decimal place, so sizes that round to the same tenth give the same text and the same key.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string Open(float w, float h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
           "\" viewBox=\"0 0 " + Num(w) + " " + Num(h) + "\">";
}

// A corner radius of half the height makes each end a half circle, provided the pill is at least
// as wide as it is high.
std::string Pill(float x, float y, float w, float h, const std::string& attrs) {
    return "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h) + "\" rx=\"" + Num(h / 2) + "\" " + attrs + "/>";
}

// The frame's border is not in the key. Both bars take it as 16% of the height, so kind and size
// still settle the picture.
std::string Key(const char* kind, float w, float h) {
    return std::string("bar-") + kind + "-" + Num(w) + "x" + Num(h);
}

}  // namespace

wx::SpritePtr Frame(float w, float h, float border) {
    std::string svg = Open(w, h);
    svg += Pill(0, 0, w, h, "fill=\"#3b2e4a\"");
    svg += Pill(border, border, w - 2 * border, h - 2 * border, "fill=\"#fff8ec\"");
    // A soft inner shadow under the top edge makes the track read as a groove.
    float in = h - 2 * border;
    // For a groove 34 high the shadow starts 5.1 in from each end and is about 7.5 high.
    svg += Pill(border + in * 0.15f, border + in * 0.06f, w - 2 * border - in * 0.3f, in * 0.22f,
                "fill=\"#e9dcc8\"");
    svg += "</svg>";
    return wx::Sprite::FromSvg(Key("frame", w, h), svg);
}

wx::SpritePtr Fill(float w, float h) {
    std::string svg = Open(w, h);
    svg += Pill(0, 0, w, h, "fill=\"#d2d2d2\"");
    // The white covers the top 78%, so the grey pill beneath shows only along the bottom.
    svg += Pill(0, 0, w, h * 0.78f, "fill=\"#ffffff\"");
    svg += "</svg>";
    return wx::Sprite::FromSvg(Key("fill", w, h), svg);
}

wx::SpritePtr Block(float w, float h) {
    std::string svg = Open(w, h);
    svg += "<rect width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" fill=\"#ffffff\"/>";
    // The bottom shade of the fill, so a tinted block looks like the rounded fill.
    svg += "<rect y=\"" + Num(h * 0.72f) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h * 0.28f) + "\" fill=\"#d2d2d2\"/>";
    svg += "</svg>";
    return wx::Sprite::FromSvg(Key("block", w, h), svg);
}

wx::SpritePtr Shine(float w, float h) {
    std::string svg = Open(w, h);
    // Inset by 0.35 of the height at both ends, hence the 0.7 taken off the width.
    svg += Pill(h * 0.35f, h * 0.14f, w - h * 0.7f, h * 0.24f,
                "fill=\"#ffffff\" fill-opacity=\"0.55\"");
    svg += "</svg>";
    return wx::Sprite::FromSvg(Key("shine", w, h), svg);
}

}  // namespace ProgressBarArt
