/*
 * Holds the table of character looks and draws game cards from it. Card reads a game's SVG, takes
 * out its inner markup with SvgInner and sets it into a new SVG framed in the look's two colours.
 */
#include "scenes/character_looks.h"

#include <cctype>

#include "platform/resources.h"

namespace scenes::looks {

// The order matters: the character menu adds its configurations in this order, and child pictures
// pick a figure by index. Game names serve both as scene names and, in lower case, as icon file
// names.
const Look kLooks[5] = {
    {"Brann",
     "brann",
     "#f06543",
     "#c9472b",
     "#ffe3d6",
     "#f7b49f",
     {"Maze", "Pipes", "Flow", "Battleships"}},
    {"Sola",
     "sola",
     "#ffc83d",
     "#e8a317",
     "#fff4cf",
     "#ffe08a",
     {"Piano", "Simon", "Areas", "Tracing"}},
    {"Pim",
     "pim",
     "#4aa3f0",
     "#2f7fc8",
     "#dcefff",
     "#9fcdf7",
     {"Helicopter", "Memory", "Crossword", "Pixelate"}},
    {"Tobo",
     "tobo",
     "#5cc060",
     "#3f9a45",
     "#e2f6da",
     "#a6dea0",
     {"Farm", "Wakamole", "Organize", "Operations"}},
    {"Marro", "marro", "#9b6bde", "#7646b8", "#efe5ff", "#c9aef0", {"Puzzle"}},
};

namespace {

// The inside of an SVG file (what lies between its outer tags).
std::string SvgInner(const std::string& svg) {
    // Searching for the opening tag skips an XML declaration before it, and taking the last
    // closing tag keeps nested svg elements whole. Text without both tags gives an empty string.
    size_t open = svg.find("<svg");
    size_t start = open == std::string::npos ? std::string::npos : svg.find('>', open);
    size_t end = svg.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end <= start) return {};
    return svg.substr(start + 1, end - start - 1);
}

}  // namespace

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

wx::SpritePtr Card(const Look& look, const std::string& game) {
    // The icon's outer tag is dropped along with its size and viewBox, so its coordinates count
    // directly in the card's 300 by 300 space, shifted by (50, 44).
    std::string icon = SvgInner(wx::Resources::ReadText("ui/menus/games/" + Lower(game) + ".svg"));
    std::string svg =
        std::string(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300">)") +
        "<rect x=\"10\" y=\"22\" width=\"280\" height=\"272\" rx=\"48\" fill=\"" + look.dark +
        "\"/>" + "<rect x=\"10\" y=\"8\" width=\"280\" height=\"272\" rx=\"48\" fill=\"" +
        look.main +
        "\" stroke=\"#3b2e4a\" stroke-width=\"6\"/>"
        "<rect x=\"32\" y=\"30\" width=\"236\" height=\"228\" rx=\"32\" fill=\"#fff8ec\"/>"
        "<g transform=\"translate(50 44)\">" +
        icon + "</g></svg>";
    return wx::Sprite::FromSvg("card_" + Lower(game), svg);
}

}  // namespace scenes::looks
