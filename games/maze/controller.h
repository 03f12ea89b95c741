#pragma once
// The rolling-ball maze: the child drags a finger, a spring pulls the ball toward it through
// the open passages, and touching the finish completes the maze. A run is `iterations` mazes
// drawn without repetition from the level files; after the last one the game is won.
#include <memory>
#include <vector>

#include "core/level.h"
#include "games/maze/maze.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

class Hand;
class ProgressBar;

namespace Maze {

class MazeCreator;

class Controller : public Level {
public:
    wx::Ref<Hand> hand;
    wx::Ref<wx::GameObject> player;
    wx::Ref<wx::GameObject> finishPos;
    wx::Ref<wx::GameObject> springTransform;
    int conterMaze = 0;
    std::vector<LevelText> levels;
    std::vector<int> mazeIndexUsed;
    wx::Ref<MazeCreator> mazeCreator;
    std::shared_ptr<Maze> maze;
    float minSpringDistance = 0.4f;
    float maxSpringDistance = 1.2f;
    wx::Ref<ProgressBar> progressBar;

    Controller();

    void Awake() override;
    void Start2() override;
    void Update2() override;
    void End2() override {}
    void Restart2() override;

    // The finish trigger was touched.
    void FinishLab();
    // Mazes this run plays: `iterations`, or every readable level once when there are fewer.
    int mazesInRun() const;
    // Where the spring's anchor goes for a touch at `touch` (world) with the ball at `ball`.
    wx::Vec2 AnchorFor(wx::Vec2 ball, wx::Vec2 touch) const;

    void Inspect(wx::Inspector& ins) const override;

private:
    void SelectLevel();
    bool RepeatedMaze() const;
    bool Editing() const;
    wx::Routine NextMazeLater();
    wx::Routine EndLater();

    // Indices into `levels` of the files that read as mazes.
    std::vector<int> playable_;
    bool steering_ = false;
};

}  // namespace Maze
