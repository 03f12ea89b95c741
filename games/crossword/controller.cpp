/*
 * Runs the symbol search from board to board. Next2 deals pictures to the cells, picks a line of
 * three among them as the target and shows it in the strip. Pointer events then arrive as
 * firstGrid, midGrid and lastGrid, which share the stroke's end points, the marked cells in
 * active_ and the drawing_ flag. lastGrid judges the stroke by comparing picture ids with
 * solution; a right one sets solved_, which shuts out further strokes until the next Next2.
 */
#include "games/crossword/controller.h"

#include <algorithm>
#include <string>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/crossword/grid.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"

namespace Crossword {

Controller::Controller() {
    iterations = 6;
    playInstructionOnEnter = true;
}

// Next() comes last because dealing and showing a target need grids_ and slots_ already filled.
void Controller::Start2() {
    Grid::controller = this;
    TransDuration = transDuration;
    TransCurve = transCurve;
    MarkTime = markTime;
    TransStartWait = transStartWait;
    // Once the game has been completed the tutorial hand goes; with hand null, Next2 starts no
    // HandLater.
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    correctAnswers = 0;
    rows = cols = 4;
    grids_.assign(rows, std::vector<wx::Ref<Grid>>(cols));
    if (wx::GameObject* parent = gridParent.get()) {
        wx::Transform& t = parent->transform();
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                // Children are taken row by row: child 6 becomes row 1, column 2. A missing child
                // leaves a null entry, which At() hands on as null.
                int k = j + cols * i;
                if (k >= t.childCount()) continue;
                Grid* g = t.GetChildObject(k)->GetComponent<Grid>();
                if (!g) continue;
                g->init(i, j);
                grids_[i][j] = g;
            }
    }
    slots_.clear();
    if (wx::GameObject* layout = solutionLayout.get()) {
        wx::Transform& t = layout->transform();
        for (int k = 0; k < t.childCount(); ++k)
            slots_.emplace_back(
                t.GetChildObject(k)->GetComponentInChildren<wx::SpriteRenderer>(true));
    }
    Next();
}

Grid* Controller::At(int i, int j) const {
    if (i < 0 || j < 0 || i >= static_cast<int>(grids_.size()) ||
        j >= static_cast<int>(grids_[i].size()))
        return nullptr;
    return grids_[i][j].get();
}

// Compares pictures, not positions, so another line that happens to show the same three counts as
// well. Three symbols need a length of 2; a tap has length 0 and fails at once.
bool Controller::Reads(int i, int j, int ii, int jj) const {
    Line l = Direction(i, j, ii, jj);
    bool good = l.length + 1 == static_cast<int>(solution.size());
    for (int s = 0; good && s <= l.length; ++s) {
        Grid* g = At(i + s * l.di, j + s * l.dj);
        good = g && g->id == solution[s];
    }
    return good;
}

void Controller::Next2() {
    solved_ = false;
    int steps = static_cast<int>(levelGridSize.size());
    // The comparison is strict: with a next threshold of 20, the level rises at the 21st right
    // answer.
    if (currentLevel < steps - 1 &&
        correctAnswers > static_cast<int>(levelGridSize[currentLevel + 1].x)) {
        currentLevel += 1;
        AddScore(pointsLevel);
    }
    // Deal must run before ChooseTarget, which reads the ids off the cells.
    Deal();
    ChooseTarget();
    if (hand) StartRoutine(HandLater());
    ShowTarget();
}

void Controller::Deal() {
    int n = static_cast<int>(gridImage.size());
    std::vector<int> uses(std::max(n, 1), 0);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            Grid* g = At(i, j);
            if (!g) continue;
            if (n == 0) {
                g->setImage(-1, nullptr);
                continue;
            }
            // At most six of a kind; with fewer than three symbols the board cannot be filled
            // that way, and the limit gives way rather than drawing for ever.
            int id = wx::Random::Range(0, n);
            // A symbol already used six times is drawn again. Three symbols give 18 places for 16
            // cells, two only 12, so there the 1000 tries run out and the last draw is kept.
            for (int tries = 0; uses[id] > 5 && tries < 1000; ++tries) id = wx::Random::Range(0, n);
            uses[id] += 1;
            g->setImage(id, gridImage[id]);
        }
}

void Controller::ChooseTarget() {
    solution.clear();
    target_.clear();
    bool backwards = reverse && wx::Random::Range(0, 2) == 1;
    // k is both the line number and the diagonal's one chance in four. With diagonal on, k == 0 is
    // spent on it, so row 0 and column 0 are not picked.
    int k = wx::Random::Range(0, 4);
    if (k == 0 && diagonal) {
        target_ = {{0, 0}, {1, 1}, {2, 2}};
    } else if (vertical && wx::Random::Range(0, 2) == 1) {
        target_ = {{0, k}, {1, k}, {2, k}};
    } else {
        target_ = {{k, 0}, {k, 1}, {k, 2}};
    }
    for (auto [i, j] : target_) {
        Grid* g = At(i, j);
        int id = g ? g->id : -1;
        // Only solution is turned round: ids 4, 7, 9 along the line become 9, 7, 4, while target_
        // keeps board order.
        if (backwards) {
            solution.insert(solution.begin(), id);
        } else {
            solution.push_back(id);
        }
    }
}

wx::Routine Controller::HandLater() {
    Hand* h = hand.get();
    if (!h) co_return;
    h->gameObject()->SetActive(false);
    co_await wx::Seconds{1};
    // The hand is fetched again because a right stroke during the wait may have destroyed it.
    h = hand.get();
    if (!h || target_.size() < 3) co_return;
    auto [from, to] = std::pair{target_[0], target_[2]};
    // A target that reads backwards is drawn from its far end: the hand's stroke is judged
    // right.
    if (!Reads(from.first, from.second, to.first, to.second)) std::swap(from, to);
    Grid* a = At(from.first, from.second);
    Grid* b = At(to.first, to.second);
    if (!a || !b) co_return;
    h->gameObject()->SetActive(true);
    h->HoldAndTravel(a->transform().position(), b->transform().position(), 2);
}

void Controller::ShowTarget() {
    for (size_t k = 0; k < slots_.size(); ++k) {
        wx::SpriteRenderer* r = slots_[k].get();
        if (!r) continue;
        // An id of -1, from a missing cell or a deal without pictures, hides the slot and keeps it
        // from indexing gridImage.
        bool shown = k < 3 && k < solution.size() && solution[k] >= 0 &&
                     solution[k] < static_cast<int>(gridImage.size());
        r->gameObject()->SetActive(shown);
        if (shown) r->sprite = gridImage[solution[k]];
    }
}

void Controller::firstGrid(Grid* cell) {
    if (gameFinished || solved_ || !cell) return;
    for (auto& g : active_)
        if (Grid* c = g.get()) c->Clear();
    active_.clear();
    // Both ends start on the pressed cell, so a release without entering another cell is judged as
    // a line of length 0.
    i_ = ii_ = cell->i;
    j_ = jj_ = cell->j;
    drawing_ = true;
    cell->Mark();
    active_.emplace_back(cell);
}

void Controller::MarkLine(Line l) {
    // Only the start stays marked, then the cells of the line from it.
    for (size_t k = 1; k < active_.size(); ++k)
        if (Grid* c = active_[k].get()) c->Clear();
    active_.resize(std::min<size_t>(active_.size(), 1));
    // A length of 0 leaves just the start marked, which is what shows when the pointer is on no
    // straight line from it.
    for (int s = 1; s <= l.length; ++s) {
        Grid* g = At(i_ + s * l.di, j_ + s * l.dj);
        if (!g) break;
        g->Mark();
        active_.emplace_back(g);
    }
}

void Controller::midGrid(Grid* cell) {
    if (!drawing_ || gameFinished || solved_ || !cell) return;
    // Recorded before the marks are worked out, since lastGrid judges these end points and not
    // active_.
    ii_ = cell->i;
    jj_ = cell->j;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [cell](const wx::Ref<Grid>& g) { return g.get() == cell; });
    // Going back onto a marked cell shortens the stroke: from (0,0) to (0,3) and back to (0,1)
    // clears (0,2) and (0,3).
    if (it != active_.end()) {
        for (auto k = it + 1; k != active_.end(); ++k)
            if (Grid* c = k->get()) c->Clear();
        active_.erase(it + 1, active_.end());
        return;
    }
    if (active_.size() >= 2) {
        Grid* last = active_.back().get();
        Grid* before = active_[active_.size() - 2].get();
        // Two marked cells fix the direction: after (1,0) and (1,1), entering (1,2) repeats the
        // step (0,1) and extends the line.
        if (last && before && cell->i - last->i == last->i - before->i &&
            cell->j - last->j == last->j - before->j) {
            cell->Mark();
            active_.emplace_back(cell);
            return;
        }
    }
    // Redraws from the start when the pointer turned or skipped a cell: (0,0) straight to (0,2)
    // also marks (0,1).
    MarkLine(Direction(i_, j_, ii_, jj_));
}

void Controller::lastGrid(wx::Vec2 screenPoint) {
    // Only a stroke in progress is judged: a tap on the background after a stroke, or a second
    // stroke while the new board is on its way, counts nothing again.
    if (gameFinished || !drawing_ || solved_) return;
    // Clearing the marks does not affect the verdict, as Reads works from the stored end points.
    for (auto& g : active_)
        if (Grid* c = g.get()) c->Clear();
    active_.clear();
    drawing_ = false;
    if (!Reads(i_, j_, ii_, jj_)) {
        wx::Debug::Log("Crossword: wrong stroke");
        Answer(false);
        React("wrong");
        return;
    }
    wx::Debug::Log("Crossword: right stroke");
    solved_ = true;
    correctAnswers += 1;
    // The first right stroke ends the tutorial; nulling hand keeps later boards from starting it
    // again.
    if (correctAnswers == 1) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    if (ProgressBar* b = progressBar.get())
        b->SetAmount(iterations > 0 ? static_cast<float>(correctAnswers) / iterations : 0.0f);
    React("ok");
    if (Wallet* w = Wallet::instance.get()) {
        if (slots_.size() > 1)
            if (wx::SpriteRenderer* r = slots_[1].get())
                w->ScorePoints(r->transform().position(), pointsWord, 0);
        wx::Vec2 at{0, 0};
        if (wx::Camera* cam = wx::Camera::main()) at = cam->ScreenToWorldPoint(screenPoint);
        w->StarsExplosion(42, at, true);
    }
    StartRoutine(NextLater());
}

// solved_ stays set through this pause, so the stroke methods ignore input until Next2 clears it.
wx::Routine Controller::NextLater() {
    co_await wx::RealSeconds{0.42f};
    Next();
}

void Controller::React(const char* animation) {
    if (wx::SkeletonAnimation* s = spine.get()) {
        // The gesture plays once and idle is queued behind it on the same track, looping until the
        // next reaction replaces it.
        s->animationState().SetAnimation(0, animation, false);
        s->animationState().AddAnimation(0, "idle", true, 0);
    }
}

void Controller::Restart2() {
    Transition::Load("Crossword");
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("correctAnswers", correctAnswers);
    ins.Field("drawing", drawing_);
    ins.Field("reverse", reverse);
    ins.Field("diagonal", diagonal);
    ins.Field("vertical", vertical);
    ins.Field("marked", static_cast<int>(active_.size()));
}

}  // namespace Crossword
