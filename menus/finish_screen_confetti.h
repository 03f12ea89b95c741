#pragma once
// Confetti raining over a UI rectangle: paper strips and dots in bright colours that flutter
// down, turn over as they fall and start again at the top, for as long as the object shows.
// Drawn in the UI so it can fall in front of the finish screen's panels.
#include <vector>

#include "platform/math.h"
#include "platform/ui/graphic.h"

namespace Menu {

class FinishScreenConfetti : public wx::Graphic {
public:
    int count = 90;
    wx::Vec2 fallSpeed{140, 260};  // canvas units per second, picked per piece
    wx::Vec2 pieceSize{14, 26};    // length of a strip, picked per piece
    std::vector<wx::Color> colors;

    FinishScreenConfetti() { raycastTarget = false; }

    void OnEnable() override;
    void Update() override;
    void DrawUI(wx::UIDrawContext& ctx) override;
    void Inspect(wx::Inspector& ins) const override;
    int pieces() const { return static_cast<int>(pieces_.size()); }

private:
    struct Piece {
        wx::Vec2 position;  // from the rectangle's centre, canvas units
        float speed = 200;
        float sway = 0;  // phase of the side-to-side flutter
        float swayWidth = 30;
        float angle = 0;  // degrees
        float spin = 90;
        float flip = 0;  // phase of turning over (the strip looks thinner edge-on)
        float length = 20;
        bool dot = false;
        int color = 0;
    };
    void Spawn(Piece& p, bool anywhere);
    std::vector<Piece> pieces_;
    wx::Rect area_{-667, -375, 1334, 750};
};

}  // namespace Menu
