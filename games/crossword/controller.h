#pragma once
// The symbol search: a 4 x 4 board of pictures and a target of three beside it. The child
// finds the three on the board, in a row, a column or on the main diagonal, forwards or
// backwards, and traces them with one straight stroke. A right stroke brings stars and a new
// board; a wrong one makes Pim shake his head.
#include <vector>

#include "core/level.h"
#include "games/crossword/line_rule.h"
#include "platform/anim/animation_curve.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Hand;
class ProgressBar;

namespace wx {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace wx

namespace Crossword {

class Grid;

class Controller : public Level {
public:
    std::vector<wx::SpritePtr> gridImage;
    std::vector<wx::Vec2> levelGridSize;
    int correctAnswers = 0;
    int pointsLevel = 20;
    int pointsWord = 10;
    float transStartWait = 0.3f;
    float transDuration = 0.7f;
    wx::AnimationCurve transCurve = wx::AnimationCurve::Constant(1, 0, 1);
    wx::Ref<wx::GameObject> gridParent;
    bool reverse = true;
    bool diagonal = false;
    bool vertical = true;
    float markTime = 0.2f;
    int rows = 4, cols = 4;
    wx::Ref<wx::GameObject> solutionLayout;
    wx::Ref<ProgressBar> progressBar;
    wx::Ref<Hand> hand;
    wx::Ref<wx::SkeletonAnimation> spine;
    wx::AudioClipPtr gridSound;
    std::vector<int> solution;

    static inline float TransDuration = 0.7f;
    static inline wx::AnimationCurve TransCurve = wx::AnimationCurve::Constant(1, 0, 1);
    static inline float MarkTime = 0.2f;
    // Half of it is the real-time pause before a symbol changes.
    static inline float TransStartWait = 0.3f;

    Controller();

    void Start2() override;
    void Next2() override;
    void End2() override {}
    void Restart2() override;

    // The stroke: pressed on a cell, entered a cell, let go (at a screen point).
    void firstGrid(Grid* cell);
    void midGrid(Grid* cell);
    void lastGrid(wx::Vec2 screenPoint);

    Grid* At(int i, int j) const;
    // Whether a stroke from (i, j) to (ii, jj) reads the solution.
    bool Reads(int i, int j, int ii, int jj) const;
    const std::vector<wx::Ref<Grid>>& activeGrids() const { return active_; }
    bool drawing() const { return drawing_; }
    // The stroke's start and last entered cells.
    int startI() const { return i_; }
    int startJ() const { return j_; }
    int lastI() const { return ii_; }
    int lastJ() const { return jj_; }
    // Target cells of the board in play, in the order the board lists them.
    const std::vector<std::pair<int, int>>& targetCells() const { return target_; }

    void Inspect(wx::Inspector& ins) const override;

private:
    void Deal();
    void ChooseTarget();
    void ShowTarget();
    void React(const char* animation);
    void MarkLine(Line l);
    wx::Routine HandLater();
    wx::Routine NextLater();

    std::vector<std::vector<wx::Ref<Grid>>> grids_;
    std::vector<wx::Ref<wx::SpriteRenderer>> slots_;
    std::vector<wx::Ref<Grid>> active_;
    std::vector<std::pair<int, int>> target_;
    int i_ = 0, j_ = 0, ii_ = 0, jj_ = 0;
    bool drawing_ = false;
    bool solved_ = false;  // a right stroke waits for its new board
};

}  // namespace Crossword
