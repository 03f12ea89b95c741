/*
 * Keeps a wall segment's picture, its collider and its flag in the shared maze in step.
 * SetReferences binds the segment and shows the given state without writing to the maze; Toggle
 * flips the state and writes it back.
 */
#include "games/maze/line.h"

#include <string>
#include <utility>

#include "games/maze/maze.h"
#include "platform/collider.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"

namespace Maze {

void Line::SetReferences(std::shared_ptr<Maze> m, int px, int py, bool isVertical, bool enabled) {
    maze = std::move(m);
    x = px;
    y = py;
    vertical = isVertical;
    Show(enabled);
}

bool Line::present() const {
    wx::SpriteRenderer* r = sr.get();
    return r && r->enabled();
}

void Line::Toggle() {
    wx::Debug::Log("Mouse over: (" + std::to_string(x) + " , " + std::to_string(y) + ") " +
                   (vertical ? "vertical" : "horizontal"));
    // present() reads the renderer, so the new state is worked out before Show changes it. The
    // same value then goes into the maze's flag.
    bool now = !present();
    Show(now);
    if (Maze* m = maze.get()) {
        if (vertical)
            m->SetVertical(x, y, now);
        else
            m->SetHorizontal(x, y, now);
    }
}

void Line::Show(bool enabled) {
    if (wx::SpriteRenderer* r = sr.get()) r->SetEnabled(enabled);
    if (auto* col = gameObject()->GetComponent<wx::BoxCollider2D>()) col->isTrigger = !enabled;
}

void Line::Inspect(wx::Inspector& ins) const {
    ins.Field("vertical", vertical);
    ins.Field("x", x);
    ins.Field("y", y);
    ins.Field("present", present());
}

}  // namespace Maze
