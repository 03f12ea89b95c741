#pragma once
// The sorting game: balls of four colours keep appearing in the sky and bob there; the child
// drags each one onto the wagon of its colour. A right wagon is a good answer, a wrong one a
// wrong answer, and either way the ball is used up; a ball dropped elsewhere stays there, or
// comes back into view when it was let go outside it.
// After `iterations` right drops the play ends won.
#include <vector>

#include "core/level.h"
#include "platform/audio/audio_clip.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Hand;
class ProgressBar;

namespace Organize {

class Ball;
class Wagon;

class Controller : public Level {
public:
    std::vector<wx::SpritePtr> ballSprites;
    std::vector<wx::Ref<Wagon>> wagons;
    wx::Ref<wx::GameObject> ballsParent;
    wx::Template ballPrefab;
    wx::Ref<ProgressBar> progressBar;
    int maxActiveBalls = 6;
    float ballSpawnMin = 1, ballSpawnMax = 2;
    float maxXpos = 4, maxYpos = 3;
    wx::AudioClipPtr ballPickUpSound, ballSpawnSound;
    int mouseOverWagon = -1;
    // The first move, shown on the first ball until the child picks one up; gone for a game
    // won before.
    wx::Ref<Hand> hand;
    // How far inside the view's edges a dropped ball's centre is kept.
    float viewMargin = 0.6f;

    Controller();

    void Start2() override;
    void Update2() override;
    void End2() override;
    void Restart2() override;

    void DragBallStart(Ball* ball);
    void DragBallEnd(Ball* ball);

    int activeBalls() const { return nActiveBalls; }
    int catched() const { return ballsCatched; }
    bool isDragging() const { return dragging; }
    Ball* dragged() const { return draggingBall.get(); }
    int topOrder() const { return sortingOrderMax; }
    float spawnZ() const { return ballSpawnZ; }

    // One spawn attempt, as the spawner makes after each pause.
    void TrySpawn();

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Spawner();
    // The wagon whose shape lies under a world point, -1 for none.
    int WagonAt(wx::Vec2 world) const;
    void RemoveBall(Ball* ball);
    wx::Vec2 PointerWorld() const;
    // The nearest point to `p` where a ball shows whole, clear of the interface's buttons, and
    // can be taken again.
    wx::Vec2 InView(wx::Vec2 p) const;
    wx::Routine SlideInto(wx::Ref<Ball> ball, wx::Vec2 to);
    void ShowHand(Ball* ball);
    void DestroyHand();

    bool dragging = false;
    wx::Ref<Ball> draggingBall;
    int nActiveBalls = 0;
    int ballsCatched = 0;
    int sortingOrderMax = 4;
    float ballSpawnZ = 0;
    wx::Vec2 dragOffset;
};

}  // namespace Organize
