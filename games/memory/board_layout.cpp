/*
 * Scales and moves the block of cards to fit the view, and does so again when the screen changes
 * shape. Frame works out one stage's scale and position, Refit stores those of all stages in the
 * controller's configValues, and Snap applies one of them to the controller's transform. Refit
 * must come before Snap, which reads what it stored.
 */
#include "games/memory/board_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"

namespace Memory {

// Index 5 gives column 2, row 1: (3.8, -1.25). Column 0 lies at x = 0, so the block grows to the
// right and FrameBelow has to centre it.
wx::Vec2 BoardLayout::CardPosition(int index) {
    int column = index / 2;
    int row = index % 2;
    return {column * kPitchX, row == 0 ? kPitchY / 2 : -kPitchY / 2};
}

Controller::ConfigValues BoardLayout::Frame(int cards, float aspect, float halfHeight) {
    Controller::ConfigValues v = FrameBelow(cards, aspect, halfHeight, kTopStrip);
    float left = v.position.x - kCardWidth / 2 * v.scale;
    float top = v.position.y + (kPitchY + kCardHeight) / 2 * v.scale;
    bool underMenu =
        left < -halfHeight * aspect + kMenuCornerWidth && top > halfHeight - kMenuCornerHeight;
    // Twelve cards at 1334 x 750 reach up to about 2.28, above the corner's lower edge at 2.15;
    // framed again, they end near 1.96.
    if (underMenu) v = FrameBelow(cards, aspect, halfHeight, kMenuCornerHeight + 0.1f);
    return v;
}

Controller::ConfigValues BoardLayout::FrameBelow(int cards, float aspect, float halfHeight,
                                                 float topStrip) {
    // Rounds up, so 5 cards take 3 columns; zero cards still count as one column.
    int columns = std::max(1, (cards + 1) / 2);
    float width = (columns - 1) * kPitchX + kCardWidth;
    float height = kPitchY + kCardHeight;
    float viewWidth = 2 * halfHeight * aspect;
    float areaWidth = viewWidth - 2 * kSideMargin;
    float areaHeight = 2 * halfHeight - topStrip - kBottomMargin;
    float scale = std::min({areaWidth / width, areaHeight / height, kMaxScale});
    float centreX = (columns - 1) * kPitchX / 2;
    float areaCentreY = -halfHeight + kBottomMargin + areaHeight / 2;
    Controller::ConfigValues v;
    v.scale = scale;
    v.position = {-centreX * scale, areaCentreY, 0};
    return v;
}

std::vector<Controller::ConfigValues> BoardLayout::Frames(const std::vector<int>& levels,
                                                          float aspect, float halfHeight) {
    std::vector<Controller::ConfigValues> out;
    out.reserve(levels.size());
    for (int n : levels) out.push_back(Frame(n, aspect, halfHeight));
    return out;
}

void BoardLayout::Awake() {
    // The first stage is dealt before any frame: its cards must already lie where the hand
    // will point at them.
    if (Refit()) Snap(0);
    // The screen changed shape during a stage: put the card area where it now belongs.
    wx::Ref<BoardLayout> self(this);
    // Remembered so that the callback does nothing until the screen has changed since this point.
    const int at = wx::Screen::changes();
    wx::ScreenLayout::Add(gameObject(), [self, at] {
        BoardLayout* b = self.get();
        if (!b || wx::Screen::changes() == at || !b->Refit()) return;
        // currentLevel counts from 1 and Snap from 0; a level of 0 becomes -1, which Snap ignores.
        if (Controller* c = b->controller.get()) b->Snap(c->currentLevel - 1);
    });
}

void BoardLayout::Snap(int lvl) {
    Controller* c = controller.get();
    if (!c || lvl < 0 || lvl >= static_cast<int>(c->configValues.size())) return;
    const auto& v = c->configValues[lvl];
    c->transform().localScale = {v.scale, v.scale};
    c->transform().SetPosition({v.position.x, v.position.y});
}

bool BoardLayout::Refit() {
    Controller* c = controller.get();
    wx::Camera* cam = wx::Camera::main();
    if (!c || !cam) return false;
    float aspect = cam->aspect();
    float halfHeight = cam->orthographicSize;
    // Both stored values start at 0, so the first call with a real view gets past this. A change
    // to levels alone does not.
    if (std::fabs(aspect - aspect_) < 1e-4f && std::fabs(halfHeight - halfHeight_) < 1e-4f)
        return false;
    aspect_ = aspect;
    halfHeight_ = halfHeight;
    c->configValues = Frames(c->levels, aspect, halfHeight);
    return true;
}

}  // namespace Memory
