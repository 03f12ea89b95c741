/*
 * Turns a press into a call on one cell: the main camera maps the screen point to the world, a
 * search over the board's cells picks the target, and that cell is kept from press to release.
 */
#include "games/battleships/reach.h"

#include <algorithm>
#include <cmath>

#include "games/battleships/action_on_mouse.h"
#include "games/battleships/board.h"
#include "platform/camera.h"
#include "platform/collider.h"

namespace Battleships {

ActionOnMouse* Reach::CellFor(wx::Vec2 world) const {
    Board* b = board.get();
    if (!b) return nullptr;
    ActionOnMouse* best = nullptr;
    float bestDistance = 0;
    for (const auto& row : b->cells) {
        for (const auto& go : row) {
            if (!go) continue;
            auto* box = go->GetComponent<wx::BoxCollider2D>();
            if (!box || !box->enabled()) continue;  // fired at: it takes no more presses
            wx::Rect drawn = box->WorldBounds();
            // The larger of drawing and target wins: with a target of 0.8, a cell drawn 0.6 wide
            // answers out to 0.4 from its centre instead of 0.3.
            float half = std::max({drawn.width, drawn.height, target}) / 2;
            wx::Vec2 d = world - drawn.center();
            if (std::abs(d.x) > half || std::abs(d.y) > half) continue;
            float distance = d.Length();
            // Neighbouring targets can overlap, so distance decides; on a tie the earlier cell in
            // row order stays.
            if (!best || distance < bestDistance) {
                best = go->GetComponent<ActionOnMouse>();
                bestDistance = distance;
            }
        }
    }
    return best;
}

void Reach::OnPointerDown(wx::PointerEventData& e) {
    wx::Camera* cam = wx::Camera::main();
    ActionOnMouse* cell = cam ? CellFor(cam->ScreenToWorldPoint(e.position)) : nullptr;
    // Stored even when null, so a press that finds no cell leaves nothing for its release to call.
    pressed_ = cell;
    if (cell) cell->Down();
}

void Reach::OnPointerUp(wx::PointerEventData&) {
    // Released where it may be: the press belongs to the cell it went down on, as a cell's own.
    if (ActionOnMouse* cell = pressed_.get()) cell->Up();
    pressed_ = nullptr;
}

}  // namespace Battleships
