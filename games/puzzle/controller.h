#pragma once
// Marro's jigsaw: one picture, cut into pieces that wait as thumbnails in a scrolling list; the
// child drags each onto its place on the board, where it shows, and any other drop sends it
// back to the list. The last piece placed wins the game. A menu offers the pictures and the
// number of pieces; choosing and playing cuts a new board.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"
#include "util/utils.h"

class Hand;

namespace wx {
class Image;
}

namespace Puzzle {

class Puzzle;
class DraggingPiece;
class ImageMenuItem;
class HandMirror;
class CarriedPiece;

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
    // The first move shown until the child picks a piece up; gone for a game won before.
    wx::Ref<Hand> hand;
    wx::Ref<HandMirror> handMirror;
    // The piece under the child's finger while the finger is still over the list, where the
    // world's dragged piece is hidden under the list.
    wx::Ref<CarriedPiece> listPiece;
    // Seconds the child may look at a new board before the hand shows.
    float handDelay = 1.5f;

    Controller();

    void Start2() override;
    void Update2() override;
    void Restart2() override;

    void StartDraggingPiece(int id);
    void EndDraggingPiece(int id);
    void MouseOverPlace(int id);

    void MenuActive(bool b);
    void Play();
    // Back to the board as it was, with the choices of the menu dropped.
    void CloseMenu();
    void SelectPuzzleSize(float value);
    void SelectPuzzleImage(const wx::SpritePtr& image);
    void Exit();

    void Inspect(wx::Inspector& ins) const override;

private:
    void FollowPointer();
    // Whether a screen point lies over the panel of the list.
    bool OverList(wx::Vec2 screen) const;
    void LightChosenPicture();
    wx::Routine HandLater(int round);
    void ShowHand();
    void DestroyHand();

    // What the board in play was cut from.
    wx::SpritePtr boardImage_;
    int boardDifficulty_ = 2;
    // Each new wait for the hand ends the one before.
    int handRound_ = 0;
};

}  // namespace Puzzle
