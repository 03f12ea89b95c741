/*
 * Fills a thumbnail with its part of the picture and tells a pick-up from a scroll. A press arms
 * the item, Update waits a few frames and compares how far the pointer went each way, and a
 * sideways move goes to the controller with the piece id.
 */
#include "games/puzzle/pieces_menu_item.h"

#include <cmath>

#include "games/puzzle/controller.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/ui/graphic.h"

namespace Puzzle {

void PiecesMenuItem::Start() {
    Controller* c = controller.get();
    auto* shape = gameObject()->GetComponent<wx::Image>();
    if (shape && shape->sprite) {
        width = static_cast<int>(shape->sprite->pixelSize.x);
        height = static_cast<int>(shape->sprite->pixelSize.y);
    }
    if (c && c->puzzleImage && width > 0 && height > 0) {
        const wx::Rect& r = c->puzzleImage->rect;
        // `left` and `bottom` count from the picture's own corner, so the origin of its rect is
        // added in case that is not zero.
        spr = wx::Sprite::Create(c->puzzleImage,
                                 {r.x + static_cast<float>(left), r.y + static_cast<float>(bottom),
                                  static_cast<float>(width), static_cast<float>(height)});
        if (wx::Image* i = img.get()) i->sprite = spr;
    }
    // The list comes shuffled; the board's slots stay where they are.
    if (wx::Transform* parent = transform().parent()) {
        transform().SetSiblingIndex(wx::Random::Range(0, parent->childCount()));
    }
}

void PiecesMenuItem::OnPointerDown(wx::PointerEventData& e) {
    Controller* c = controller.get();
    if (!c || c->isDragging || c->gameFinished) return;
    pointerDownPos = e.position;
    dragStep = 0;
    draging = true;
}

void PiecesMenuItem::Update() {
    if (!draging) return;
    // A press sets the step to 0, three updates raise it to 3 and the next one decides. A move of
    // 12 across and 5 down, or none, starts the drag; 5 across and 12 down leaves the press to the
    // list.
    if (dragStep == 3) {
        wx::Vec2 now = wx::Input::mousePosition();
        float dx = std::fabs(pointerDownPos.x - now.x);
        float dy = std::fabs(pointerDownPos.y - now.y);
        draging = false;
        dragStep = -1;
        if (dx >= dy) {
            if (Controller* c = controller.get()) c->StartDraggingPiece(id);
        }
        return;
    }
    dragStep += 1;
}

void PiecesMenuItem::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
    ins.Field("left", left);
    ins.Field("bottom", bottom);
    ins.Field("width", width);
    ins.Field("height", height);
    ins.Field("draging", draging);
    ins.Field("dragStep", dragStep);
}

}  // namespace Puzzle
