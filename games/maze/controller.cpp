/*
 * Plays a run of mazes from the first draw to the win. Start2 finds out which levels can be read,
 * then SelectLevel draws one and has MazeCreator build it. Update2 turns the finger's place into a
 * position for the spring's anchor and leaves the pulling to the joint. FinishLab, called by the
 * finish trigger, advances conterMaze and starts one of two delayed routines, leading to the next
 * SelectLevel or to End. conterMaze is both the number of mazes finished and the slot of
 * mazeIndexUsed in play, so it must grow before SelectLevel runs again.
 */
#include "games/maze/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/maze/end_maze.h"
#include "games/maze/maze_creator.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/random.h"

namespace Maze {

namespace {

wx::Rigidbody2D* BodyOf(const wx::Ref<wx::GameObject>& go) {
    wx::GameObject* g = go.get();
    return g ? g->GetComponent<wx::Rigidbody2D>() : nullptr;
}

}  // namespace

Controller::Controller() {
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    MazeCreator::controller = this;
    EndMaze::controller = this;
    // -1 marks a slot with no level drawn yet. A negative iterations is raised to 0, because as a
    // size_t it would ask for an enormous vector.
    mazeIndexUsed.assign(static_cast<size_t>(std::max(iterations, 0)), -1);
}

bool Controller::Editing() const {
    MazeCreator* mc = mazeCreator.get();
    return mc && mc->editing;
}

int Controller::mazesInRun() const {
    return std::min(iterations, static_cast<int>(playable_.size()));
}

void Controller::Start2() {
    if (Editing()) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
        return;
    }
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    } else if (Hand* h = hand.get()) {
        h->ClickStatic();
    }
    playable_.clear();
    for (size_t i = 0; i < levels.size(); ++i) {
        // The parse only tells whether the level reads; its result is dropped, and SelectLevel
        // later hands the same text to LoadMaze. playable_ keeps indices, so levels must not be
        // reordered or shortened after this.
        if (Maze::Load(levels[i])) playable_.push_back(static_cast<int>(i));
    }
    // Sized again because iterations can be changed between Awake and this point.
    mazeIndexUsed.assign(static_cast<size_t>(std::max(iterations, 0)), -1);
    if (mazesInRun() < iterations) {
        wx::Debug::LogWarning("Maze: " + std::to_string(playable_.size()) +
                              " readable levels for a run of " + std::to_string(iterations) +
                              ": each is played once");
    }
    if (mazesInRun() == 0) {
        // Nothing to play: back to the games rather than an empty board.
        wx::Debug::LogError("Maze: no level to play");
        Transition::Load("CharacterMenu");
        return;
    }
    SelectLevel();
}

bool Controller::RepeatedMaze() const {
    // Only the slots before the current one are compared, so the first maze of a run never counts
    // as a repeat.
    for (int i = 0; i < conterMaze; ++i)
        if (mazeIndexUsed[i] == mazeIndexUsed[conterMaze]) return true;
    return false;
}

void Controller::SelectLevel() {
    int n = static_cast<int>(playable_.size());
    if (conterMaze >= static_cast<int>(mazeIndexUsed.size()) || n == 0) return;
    // mazesInRun() never asks for more mazes than there are, so a fresh one always exists.
    do {
        // The slot is overwritten until it differs from the earlier ones: with playable_ {0, 2, 5}
        // and levels 2 and 0 already played, the loop ends only when 5 is drawn.
        mazeIndexUsed[conterMaze] = playable_[wx::Random::Range(0, n)];
    } while (RepeatedMaze());
    if (MazeCreator* mc = mazeCreator.get()) {
        maze = mc->LoadMaze(levels[mazeIndexUsed[conterMaze]]);
    }
    if (wx::GameObject* anchor = springTransform.get()) {
        if (wx::GameObject* ball = player.get()) {
            wx::Vec2 p = ball->transform().position();
            if (wx::Rigidbody2D* rb = anchor->GetComponent<wx::Rigidbody2D>()) rb->SetPosition(p);
            anchor->transform().SetPosition(p);
        }
    }
    if (Hand* h = hand.get()) {
        if (wx::GameObject* ball = player.get()) h->Pos(ball->transform().position());
    }
}

// Keeps the direction from ball to touch but clamps the distance, so a far finger cannot stretch
// the spring without limit and a near one still pulls. With the default limits and the ball at (0,
// 0), a touch at (3, 4) has length 5, is cut to 1.2 and gives (0.72, 0.96); a touch at (0, 0.1) is
// pushed out to (0, 0.4). minSpringDistance must not exceed maxSpringDistance, as std::clamp
// requires.
wx::Vec2 Controller::AnchorFor(wx::Vec2 ball, wx::Vec2 touch) const {
    wx::Vec2 d = touch - ball;
    float len = d.Length();
    // A touch right on the ball gives no direction to pull in.
    if (len < 1e-5f) return ball;
    float pull = std::clamp(len, minSpringDistance, maxSpringDistance);
    return ball + d * (pull / len);
}

void Controller::Update2() {
    if (Editing()) return;
    wx::GameObject* ball = player.get();
    wx::Camera* cam = wx::Camera::main();
    if (wx::Input::GetMouseButtonDown(0)) {
        // A press on the side menu's buttons is theirs, not a pull on the ball.
        steering_ = !wx::EventSystem::IsPointerOverUI();
        if (steering_) {
            if (ball) {
                if (auto* joint = ball->GetComponent<wx::SpringJoint2D>()) joint->SetEnabled(true);
            }
            if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
            hand = nullptr;
        }
    }
    // steering_ holds the choice made at the press for the whole drag, so a finger that started on
    // a button does not begin to pull when it slides off. Release does not clear it; the button
    // test ends the steering.
    if (steering_ && wx::Input::GetMouseButton(0) && ball && ball->activeInHierarchy() && cam) {
        wx::Vec2 touch = cam->ScreenToWorldPoint(wx::Input::mousePosition());
        wx::Vec2 target = AnchorFor(ball->transform().position(), touch);
        if (wx::GameObject* anchor = springTransform.get()) {
            if (wx::Rigidbody2D* rb = anchor->GetComponent<wx::Rigidbody2D>())
                rb->SetPosition(target);
            anchor->transform().SetPosition(target);
        }
    }
    if (wx::Input::GetKey(wx::Key::Space) && ball && finishPos) {
        wx::Vec2 p = finishPos->transform().position();
        if (wx::Rigidbody2D* rb = ball->GetComponent<wx::Rigidbody2D>()) rb->SetPosition(p);
        ball->transform().SetPosition(p);
    }
}

void Controller::FinishLab() {
    // Only a maze in play can be finished: before the first one is built the ball and the
    // marker both wait at the origin, touching.
    if (Editing() || gameFinished || !maze || mazesInRun() == 0) return;
    wx::GameObject* ball = player.get();
    // The ball leaves play at once, so a maze completes once whatever else touches the finish.
    if (!ball || !ball->activeSelf()) return;
    Answer(true);
    if (Wallet* w = Wallet::instance.get())
        w->StarsExplosion(42, ball->transform().position(), true);
    ball->SetActive(false);
    if (wx::Rigidbody2D* rb = BodyOf(springTransform)) rb->SetVelocity({0, 0});
    conterMaze += 1;
    int run = std::max(mazesInRun(), 1);
    // conterMaze already counts the maze just finished: after the second of five the bar gets 2 /
    // 5 = 0.4.
    if (ProgressBar* bar = progressBar.get())
        bar->SetAmount(static_cast<float>(conterMaze) / static_cast<float>(run));
    if (conterMaze < mazesInRun()) {
        StartRoutine(NextMazeLater());
    } else {
        StartRoutine(EndLater());
    }
}

wx::Routine Controller::NextMazeLater() {
    co_await wx::Seconds{1};
    if (wx::GameObject* ball = player.get()) {
        ball->SetActive(true);
        // The ball was switched off while still rolling, so its speed and spin are cleared to keep
        // them out of the next maze.
        if (wx::Rigidbody2D* rb = ball->GetComponent<wx::Rigidbody2D>()) {
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
        }
    }
    SelectLevel();
}

wx::Routine Controller::EndLater() {
    co_await wx::RealSeconds{1};
    End(true);
}

void Controller::Restart2() {
    Transition::Load(gameName.empty() ? std::string("Maze") : gameName);
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("conterMaze", conterMaze);
    ins.Field("mazesInRun", mazesInRun());
    ins.Field("levels", static_cast<int>(levels.size()));
    ins.Field("minSpringDistance", minSpringDistance);
    ins.Field("maxSpringDistance", maxSpringDistance);
    ins.Field("hasHand", static_cast<bool>(hand));
    if (maze) {
        ins.Field("mazeWidth", maze->width);
        ins.Field("mazeHeight", maze->height);
    }
    // After the last maze conterMaze can equal the vector's size, and before the first draw the
    // slot is still -1; both must be ruled out before indexing levels.
    if (!mazeIndexUsed.empty() && conterMaze < static_cast<int>(mazeIndexUsed.size()) &&
        mazeIndexUsed[conterMaze] >= 0)
        ins.Field("level", levels[mazeIndexUsed[conterMaze]].name);
}

}  // namespace Maze
