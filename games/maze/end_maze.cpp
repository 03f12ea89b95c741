/*
 * Reports each trigger entry to the Controller, whose FinishLab ignores repeats.
 */
#include "games/maze/end_maze.h"

#include "games/maze/controller.h"

namespace Maze {

void EndMaze::OnTriggerEnter2D(wx::Collider2D* /*other*/) {
    if (Controller* c = controller.get()) c->FinishLab();
}

}  // namespace Maze
