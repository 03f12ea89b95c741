#pragma once
// The finish marker's trigger: whatever rolls into it completes the maze.
#include "platform/object.h"

namespace Maze {

class Controller;

class EndMaze : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    void OnTriggerEnter2D(wx::Collider2D* other) override;
};

}  // namespace Maze
