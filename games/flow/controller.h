#pragma once
// The connect-the-dots game: each level is a grid with pairs of coloured dots; the child drags
// from a dot through neighbouring cells to its partner, drawing a pipe. Pipes never branch, and
// drawing through another pipe cuts it. A level is solved when every dot lies on a pipe. First-
// time players get a fixed tutorial list and the pointing hand; later runs shuffle the levels.
#include <array>
#include <string>
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"

class Hand;
class ProgressBar;

namespace Flow {

class Cell;

class Controller : public Level {
public:
    static constexpr int kPipes = 5;
    static constexpr const char* kTutorialKey = "FlowTutorial";

    std::vector<wx::Color> colors;
    bool drawingPath = false;
    std::array<std::vector<wx::Ref<Cell>>, kPipes> cellsInPath;
    int drawingBallId = -2;
    // Level objects to copy: each builds a grid whose first child holds the cells, with the two
    // cells the hand points at as children 0 and 5.
    std::vector<wx::Template> levels;
    std::vector<wx::Template> tutorialLevels;
    wx::Ref<wx::GameObject> loadedLevel;
    wx::Ref<Hand> hand;
    wx::Ref<ProgressBar> bar;
    wx::AudioClipPtr pathSound;
    wx::AudioClipPtr pathCompletedSound;

    Controller();

    void Start2() override;
    void Update2() override {}
    void Next2() override;
    void End2() override;
    void Restart2() override;

    void CellDown(Cell* c);
    void CellUp(Cell* c);
    void CellEnter(Cell* c);
    void CellExit(Cell*) {}

    // The segment direction when a pipe goes from `c1` into `c2` (drawn in `c2`).
    static int Direction(const Cell& c1, const Cell& c2);
    static bool CellsConnected(const Cell& a, const Cell& b);
    bool LevelCompleted() const;
    // The cells of the level on screen.
    std::vector<Cell*> Cells() const;

    void Awake() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    void DrawPath(Cell& c1, Cell& c2);
    // Clears `c` and every later cell of pipe `id`.
    void CutFrom(int id, const Cell* c);
    void ClearPipe(int id);
    Cell* PipeEnd(int id) const;
    void StopDrawing();
};

}  // namespace Flow
