#pragma once
// Where the cards of the pool lie and how the card area is framed for each stage. The pool is
// laid out in columns of two, so the first n cards always form a tidy block of n / 2 columns;
// each stage scales and moves that block to fill the view below the progress bar, whatever the
// shape of the screen (4:3 to 21:9 and beyond). On a screen that changes shape the framing is
// worked out again.
#include <vector>

#include "games/memory/controller.h"
#include "platform/math.h"
#include "platform/object.h"

namespace Memory {

class BoardLayout : public wx::Component {
public:
    // A card's size and the distance between neighbours, in the card area's own units.
    static constexpr float kCardWidth = 1.6f;
    static constexpr float kCardHeight = 2.2f;
    static constexpr float kPitchX = 1.9f;
    static constexpr float kPitchY = 2.5f;
    // The view is 7.5 units high; the top strip holds the progress bar.
    static constexpr float kTopStrip = 1.05f;
    static constexpr float kBottomMargin = 0.35f;
    static constexpr float kSideMargin = 0.45f;
    // Stages with few cards stop growing here: big enough to tap, not a wall of card.
    static constexpr float kMaxScale = 1.3f;
    // The side menu's back button holds the top-left corner; a card area wide enough to reach
    // under it starts lower instead.
    static constexpr float kMenuCornerWidth = 1.6f;
    static constexpr float kMenuCornerHeight = 1.6f;

    // Local position of pool card `index` in the card area.
    static wx::Vec2 CardPosition(int index);
    // The framing that shows the first `cards` cards of the pool on a view of `aspect`
    // (width over height) and half-height `halfHeight`.
    static Controller::ConfigValues Frame(int cards, float aspect, float halfHeight = 3.75f);
    // One framing per entry of `levels`.
    static std::vector<Controller::ConfigValues> Frames(const std::vector<int>& levels,
                                                        float aspect, float halfHeight = 3.75f);

    wx::Ref<Controller> controller;

    void Awake() override;

private:
    // The framing of `cards` cards in the view below a top strip of `topStrip` units.
    static Controller::ConfigValues FrameBelow(int cards, float aspect, float halfHeight,
                                               float topStrip);
    // Recomputes the controller's framing for the current view; true when it changed.
    bool Refit();
    // Puts the card area where stage `lvl` (0-based) frames it.
    void Snap(int lvl);
    float aspect_ = 0;
    float halfHeight_ = 0;
};

}  // namespace Memory
