/*
 * Builds a child's picture for the UI: a rounded tile in one of the child colours with a
 * character's figure in front. Picture creates the tile object and hangs the animated figure below
 * it, so moving or removing the returned object takes both along.
 */
#include "scenes/child_picture.h"

#include <string>

#include "platform/anim/skeleton_graphic.h"
#include "platform/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/character_looks.h"
#include "scenes/overlay_art.h"

namespace scenes::children {

// Coral, sunflower, sky, leaf, lilac and teal: far enough apart to tell at a glance.
const Colour kColours[Children::kColours] = {
    {"#f06543", "#c9472b", "#ffd2c4"}, {"#ffc83d", "#e8a317", "#fff0c2"},
    {"#4aa3f0", "#2f7fc8", "#cfe8ff"}, {"#5cc060", "#3f9a45", "#d4f2d0"},
    {"#9b6bde", "#7646b8", "#e6d8fb"}, {"#3fc1b0", "#1f8a7c", "#ccf2ec"},
};

namespace {

// The dark rectangle lies 12 lower than the main one and shows beneath it as a rim. `colour` has
// to be a valid index into kColours.
wx::SpritePtr Tile(int colour) {
    const Colour& c = kColours[colour];
    std::string svg =
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="250">)") +
        R"(<rect x="5" y="17" width="230" height="228" rx="52" fill=")" + c.dark +
        R"("/><rect x="5" y="5" width="230" height="228" rx="52" fill=")" + c.main +
        R"(" stroke=")" + scenes::overlays::kInk + R"(" stroke-width="7"/>)" +
        R"(<circle cx="120" cy="124" r="84" fill=")" + c.light + R"("/>)" +
        R"(<circle cx="62" cy="50" r="14" fill="#ffffff" opacity="0.35"/></svg>)";
    return wx::Sprite::FromSvg("child_tile_" + std::to_string(colour), svg);
}

}  // namespace

// `figure` is an index into kLooks, so it must be from 0 to 4.
wx::GameObject* Picture(const char* name, wx::GameObject* parent, int figure, int colour,
                        float size) {
    wx::GameObject* go = wx::GameObject::Create(name, parent);
    // Keeps the proportions of the 240 by 250 tile: a size of 120 gives a height of 125.
    go->AddComponent<wx::RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {size, size * 250 / 240});
    go->AddComponent<wx::Image>()->sprite = Tile(colour);
    wx::GameObject* fig = wx::GameObject::Create("Figure", go);
    // The margins are shares of `size`, so the figure keeps its place on the tile at any scale.
    fig->AddComponent<wx::RectTransform>()->Stretch({0, 0}, {1, 1}, size * 0.12f, size * 0.1f,
                                                    size * 0.12f, size * 0.08f);
    auto* sg = fig->AddComponent<wx::SkeletonGraphic>();
    sg->skeletonData = wx::SkeletonData::Figure(scenes::looks::kLooks[figure].figure);
    sg->startingAnimation = "idle";
    // The figure takes no presses itself, which leaves them to the tile or whatever lies behind.
    sg->raycastTarget = false;
    return go;
}

}  // namespace scenes::children
