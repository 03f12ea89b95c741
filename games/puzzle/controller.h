#pragma once
// Marro's jigsaw: one picture, cut into pieces that wait as thumbnails in a scrolling list; the
// child drags each onto its place on the board, where it shows, and any other drop sends it
// back to the list. The last piece placed wins the game. A menu offers the pictures and the
// number of pieces; choosing and playing cuts a new board.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/sprite.h"
#include "util/utils.h"

namespace wx {
class Image;
}

namespace Puzzle {

class Puzzle;
class DraggingPiece;
class ImageMenuItem;

class Controller : public Level {
public:
    wx::Ref<Puzzle> puzzle;
    wx::Ref<wx::GameObject> menuObject;
    std::vector<wx::SpritePtr> puzzleImages;
    wx::SpritePtr puzzleImage;
    // Size previews, one per entry of PieceCut::Sizes().
    std::vector<wx::SpritePtr> outlineSprites;
    wx::Ref<wx::Image> dificultyImage;
    std::vector<wx::Ref<wx::Image>> imageMenuImages;
    wx::AudioClipPtr puzzlePieceSound;
    wx::Ref<wx::GameObject> confetis;
    wx::Ref<DraggingPiece> draggingPiece;
    bool isDragging = false;
    int pieceDragging = -1;
    int lastPieceOver = -1;
    Quillon::Vector3 actualOffset;
    // Index into PieceCut::Sizes(): the number of pieces of the next board.
    int difficulty = 2;
    int previousId = 2;
    // Where boards are built: the board is cut again under it at each Play().
    wx::Ref<wx::GameObject> boardParent;

    Controller();

    void Start2() override;
    void Update2() override;
    void Restart2() override;

    void StartDraggingPiece(int id);
    void EndDraggingPiece(int id);
    void MouseOverPlace(int id);

    void MenuActive(bool b);
    void Play();
    void SelectPuzzleSize(float value);
    void SelectPuzzleImage(const wx::SpritePtr& image);
    void Exit();

    void Inspect(wx::Inspector& ins) const override;

private:
    void FollowPointer();
};

}  // namespace Puzzle
