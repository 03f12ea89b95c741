#pragma once
// One wall segment of the maze on screen, bound to its edge of the maze's grid. It is drawn
// and stops the ball exactly when its wall flag is set; in the editor a drag over it flips it.
#include <memory>

#include "platform/object.h"

namespace wx {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace wx

namespace Maze {

class Maze;

class Line : public wx::Component {
public:
    wx::Ref<wx::SpriteRenderer> sr;
    std::shared_ptr<Maze> maze;
    bool vertical = false;
    int x = 0;
    int y = 0;
    // Copied from the creator: the scene is the editor.
    static inline bool editing = false;

    void SetReferences(std::shared_ptr<Maze> maze, int x, int y, bool vertical, bool enabled);
    // The editor's stroke reached this segment: the wall comes or goes.
    void Toggle();
    bool present() const;

    void Inspect(wx::Inspector& ins) const override;

private:
    // A missing wall lets the ball through: its collider only notices.
    void Show(bool enabled);
};

}  // namespace Maze
