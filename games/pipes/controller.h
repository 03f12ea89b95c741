#pragma once
// The pipes puzzle: water enters at the top of the top-left piece and must leave through the
// right side of the bottom-right one. Every grid is laid with a monotone path of fitting
// pieces, filled with random ones and turned at random, so a solution always exists; the child
// taps pieces to turn them until the water gets through, five grids a run.
#include <array>
#include <functional>
#include <vector>

#include "core/level.h"
#include "games/pipes/direction.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Hand;
class ProgressBar;

namespace wx {
class ParticleSystem;
class SpriteRenderer;
}  // namespace wx

namespace Pipes {

class Piece;

class Controller : public Level {
public:
    struct pair {
        int row = 0, col = 0;
        bool operator==(const pair&) const = default;
    };
    // The size of each grid of a run; past its end the last entry holds.
    struct GridSize {
        int width = 4, height = 4;
    };

    float pieceAnimationDuration = 0.25f;
    float pieceGrowSize = 1.15f;
    wx::Color pathColor = wx::Color::Hex("#4aa3f0");
    int width = 4;
    int height = 4;
    std::vector<GridSize> sizes;
    wx::Ref<wx::GameObject> piecesParent;
    wx::Ref<wx::SpriteRenderer> frameRenderer;
    std::vector<wx::Template> piecePrefabs;
    bool showPath = true;
    bool showConnections = true;
    wx::Ref<wx::ParticleSystem> gotasParticleSystem;
    wx::Ref<ProgressBar> progressBar;
    wx::AudioClipPtr pipeSound, waterSound;
    std::vector<pair> pathCreated;
    // grid[row][col].
    std::vector<std::vector<wx::Ref<Piece>>> grid;
    // The tap above the inlet and the flowers past the outlet.
    wx::Ref<wx::GameObject> inlet, outlet;
    // Where the grid may lie (world): the frame is fitted inside.
    wx::Rect area{-3.2f, -3.4f, 6.0f, 5.6f};
    float maxCellSize = 1.4f;
    // The frame's picture for a grid of that many columns and rows (the scene's art: the cells'
    // tiles are drawn in it, one picture rather than a tile per piece).
    std::function<wx::SpritePtr(int width, int height)> frameArt;
    // The first move: after the child has looked at the first grid a while, the hand taps the
    // first piece the water cannot yet pass. Gone at the first tap, and for a game won before.
    wx::Ref<Hand> hand;
    float handDelay = 2;

    Controller();

    void Awake() override;
    void Start2() override;
    void Next2() override;
    void Update2() override;
    void End2() override {}
    void Restart2() override;

    void SetUpPath();
    void CalculateConnections();
    // Follows the water; on a solved grid celebrates and moves on. True when solved.
    bool CalculateWin();
    // The walk alone: 1 solved, 0 not solved, -1 gave up; lights the path when `light`.
    int FollowWater(bool light, std::vector<pair>* walked = nullptr);
    bool CanMove(const Piece& p, Direction d) const;
    // The laid path's first piece (from the tap) not yet turned to pass the water on along
    // it; null when every one is.
    Piece* PathPieceToTurn() const;
    // A piece was tapped: the child has found the move.
    void PieceTapped();
    Piece* GetPiece(int row, int col) const;
    float cellSize() const { return cellSize_; }
    bool solved() const { return solved_; }

    void Inspect(wx::Inspector& ins) const override;

private:
    const wx::Template* GetPieceFromTo(bool fromTop, bool goDown);
    Piece* Place(const wx::Template& tpl, int row, int col);
    void Frame();
    void RandomiseAll();
    wx::Routine Celebrate(std::vector<pair> walked);
    wx::Routine HandLater();
    void DestroyHand();

    float cellSize_ = 1;
    bool solved_ = false;
    std::vector<int> order_;                     // piecePrefabs in this grid's shuffled order
    std::vector<std::array<bool, 4>> openings_;  // of each template: n, s, e, w
};

}  // namespace Pipes
