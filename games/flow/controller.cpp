/*
 * Turns pointer events on cells into pipes and moves the game from one level to the next. CellDown
 * starts or picks up a pipe, CellEnter grows it cell by cell and CellUp stops the drawing, with
 * drawingPath and drawingBallId carrying the state between them. cellsInPath holds each pipe in
 * order from its starting dot, alongside the inPath and ballId kept in the cells. Once the last
 * dot is joined, Next runs after a short delay.
 */
#include "games/flow/controller.h"

#include <cstdlib>

#include "core/children.h"
#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/flow/ball.h"
#include "games/flow/cell.h"
#include "menus/progress_bar.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "util/routines.h"
#include "util/utils.h"

namespace Flow {

Controller::Controller() {
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Awake() {
    Cell::controller = this;
    Ball::controller = this;
}

void Controller::Start2() {
    // The key is written by End2, so the tutorial list comes back until that has run once.
    if (wx::PlayerPrefs::HasKey(Children::PrefKey(kTutorialKey))) {
        Quillon::Utils::ShuffleArray(levels);
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    } else {
        levels = tutorialLevels;
    }
    for (auto& pipe : cellsInPath) pipe.clear();
    if (levels.empty()) {
        // Nothing to play (the level file was missing or broken, which the log names).
        wx::Debug::LogError("Flow: no levels to play");
        Transition::Load("CharacterMenu");
        // Next2 takes currentLevel modulo the level count, so an empty list must not get that far.
        return;
    }
    Next();
}

void Controller::Next2() {
    // The pipes refer to cells of the old level, so they are emptied before it is destroyed.
    for (auto& pipe : cellsInPath) pipe.clear();
    StopDrawing();
    if (wx::GameObject* old = loadedLevel.get()) wx::Destroy(old);
    int n = static_cast<int>(levels.size());
    wx::GameObject* level = wx::Instantiate(levels[currentLevel % n], nullptr);
    loadedLevel = level;
    if (ProgressBar* b = bar.get()) {
        // Counts the levels already done: currentLevel 3 with 5 iterations shows 2 / 5 = 0.4.
        b->SetAmount(iterations > 0
                         ? static_cast<float>(currentLevel - 1) / static_cast<float>(iterations)
                         : 0.0f);
    }
    Hand* h = hand.get();
    if (!h || level->transform().childCount() == 0) return;
    wx::Transform* cells = level->transform().GetChild(0);
    // Child 5 is read below, so at least six cells are needed.
    if (cells->childCount() <= 5) return;
    h->gameObject()->SetActive(true);
    h->HoldAndTravel(cells->GetChild(0)->position(), cells->GetChild(5)->position(), 2);
}

void Controller::End2() {
    if (ProgressBar* b = bar.get()) b->SetAmount(1);
    if (const std::string key = Children::PrefKey(kTutorialKey); !wx::PlayerPrefs::HasKey(key))
        wx::PlayerPrefs::SetInt(key, 1);
}

void Controller::Restart2() {
    Transition::Load("Flow");
}

// The result points back from c2 to c1: going right from x = 1 to x = 2 gives 2, left.
int Controller::Direction(const Cell& c1, const Cell& c2) {
    if (c1.x == c2.x) return c2.y < c1.y ? 1 : 3;
    return c2.x < c1.x ? 0 : 2;
}

bool Controller::CellsConnected(const Cell& a, const Cell& b) {
    // A diagonal step, or the same cell again, does not connect.
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

void Controller::DrawPath(Cell& c1, Cell& c2) {
    c2.DrawPath(Direction(c1, c2));
}

Cell* Controller::PipeEnd(int id) const {
    if (id < 0 || id >= kPipes) return nullptr;
    const auto& pipe = cellsInPath[id];
    return pipe.empty() ? nullptr : pipe.back().get();
}

void Controller::ClearPipe(int id) {
    if (id < 0 || id >= kPipes) return;
    auto& pipe = cellsInPath[id];
    for (auto it = pipe.rbegin(); it != pipe.rend(); ++it)
        if (Cell* c = it->get()) c->Clear();
    pipe.clear();
}

void Controller::CutFrom(int id, const Cell* c) {
    if (id < 0 || id >= kPipes) return;
    auto& pipe = cellsInPath[id];
    for (size_t i = 0; i < pipe.size(); ++i) {
        if (pipe[i].get() != c) continue;
        // Runs from the tail down to i itself: with five cells and i = 2 it clears 4, 3 and 2, and
        // the resize keeps 0 and 1.
        for (size_t k = pipe.size(); k-- > i;)
            if (Cell* cut = pipe[k].get()) cut->Clear();
        pipe.resize(i);
        return;
    }
}

void Controller::StopDrawing() {
    drawingPath = false;
    // No pipe has the id -2, so PipeEnd returns null for it.
    drawingBallId = -2;
}

void Controller::CellDown(Cell* c) {
    if (!c || gameFinished) return;
    if (c->hasBall) {
        int id = c->ballId;
        if (id < 0 || id >= kPipes) return;
        drawingBallId = id;
        ClearPipe(id);
        drawingPath = true;
        c->SetColor(colors[id]);
        c->inPath = true;
        cellsInPath[id].push_back(c);
        return;
    }
    if (c->inPath) {
        // Taken before the cut, since clearing c sets its ballId back to -1.
        int id = c->ballId;
        if (id < 0 || id >= kPipes) return;
        drawingPath = true;
        drawingBallId = id;
        CutFrom(id, c);
        // The cut removed c too, so it is joined again to the cell before it and becomes the
        // pipe's new end.
        if (Cell* end = PipeEnd(id)) {
            DrawPath(*end, *c);
            c->ballId = id;
            c->SetColor(colors[id]);
            cellsInPath[id].push_back(c);
        }
    }
}

void Controller::CellUp(Cell*) {
    StopDrawing();
}

void Controller::CellEnter(Cell* c) {
    if (!c || !drawingPath || gameFinished) return;
    int id = drawingBallId;
    Cell* e = PipeEnd(id);
    if (!e || !CellsConnected(*e, *c)) return;
    ManagerSound::PlayEffect(pathSound);
    // Another colour's dot stops the pipe whether or not its own pipe has started: going on
    // through it would put one cell on two pipes.
    if (c->hasBall && c->ballId != id) {
        Answer(false);
        return;
    }
    if (c->inPath) {
        // This may be the pipe being drawn: going back over it cuts c and all after it, and c is
        // then added again below.
        CutFrom(c->ballId, c);
    } else if (c->hasBall) {
        if (Wallet* w = Wallet::instance.get())
            w->StarsExplosion(42, c->transform().position(), true);
        ManagerSound::PlayEffect(pathCompletedSound);
        drawingPath = false;
        // Has to be set before LevelCompleted, which looks at the inPath of the dots, this one
        // included.
        c->inPath = true;
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
        if (LevelCompleted()) {
            StartRoutine(Quillon::Routines::Do(0.42f, [this] { Next(); }));
            c->SetColor(colors[id]);
            DrawPath(*e, *c);
            return;
        }
    }
    // Looked up again because the cut may have shortened this very pipe; it is empty when c was
    // its starting dot.
    Cell* end = PipeEnd(id);
    if (!end) return;
    if (!c->hasBall) c->ballId = id;
    c->SetColor(colors[id]);
    DrawPath(*end, *c);
    cellsInPath[id].push_back(c);
    c->inPath = true;
}

// Only dots count, so plain cells may stay uncovered.
bool Controller::LevelCompleted() const {
    for (const Cell* c : Cells())
        if (c->hasBall && !c->inPath) return false;
    return true;
}

std::vector<Cell*> Controller::Cells() const {
    wx::GameObject* level = loadedLevel.get();
    if (!level) return {};
    return level->GetComponentsInChildren<Cell>(true);
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("drawingPath", drawingPath);
    ins.Field("drawingBallId", drawingBallId);
    ins.Field("levels", static_cast<int>(levels.size()));
    ins.Field("tutorialLevels", static_cast<int>(tutorialLevels.size()));
    ins.Field("hasHand", static_cast<bool>(hand));
    if (wx::GameObject* l = loadedLevel.get()) ins.Field("loadedLevel", l->name);
    for (int id = 0; id < kPipes; ++id)
        ins.Field("pipe" + std::to_string(id), static_cast<int>(cellsInPath[id].size()));
}

}  // namespace Flow
