/*
 * Runs a play of letter tracing: it picks a letter, follows the finger along it with a trail of
 * dots, and takes a section back when the finger strays. LoadLetter fills pointers_, and index_
 * names the pointer showing. NextPointer moves index_ on and opens a dot group for the section
 * begun, while Update2 lays the dots and judges direction from positions_, newest point first. A
 * fault only raises needRedo_, and Update2 then starts GoBack, which drops the last group and
 * steps index_ back. Past the last pointer, NextLabel brings another letter or WinLater ends the
 * play.
 */
#include "games/tracing/controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/hand.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/program_sounds.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/tracing/letters.h"
#include "games/tracing/pointers.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/renderer.h"

namespace Tracing {

namespace {

// Trail points needed before the direction is judged. Update2 drops the oldest after each test, so
// nine stay behind and the next accepted point triggers a test again.
constexpr size_t kWindow = 10;

// Degrees between two directions (0 to 180).
float AngleBetween(wx::Vec2 a, wx::Vec2 b) {
    float la = a.Length(), lb = b.Length();
    // A vector without length has no direction and counts as no deviation, so an expectDir_ of
    // zero cannot cause a redo.
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * wx::kRad2Deg;
}

}  // namespace

Controller::Controller() {
    Pointers::controller = this;
    Letters::controller = this;
    // Sized here from the default number of rounds, and again in Start2, since iterations may have
    // changed by then.
    itemIndexUsed_.assign(static_cast<size_t>(std::max(0, iterations)), -1);
}

void Controller::Start2() {
    int templates = static_cast<int>(items.size());
    // A draw that must find a letter not used yet would never end with too few of them.
    if (iterations > templates) {
        wx::Debug::LogWarning("Tracing: " + std::to_string(templates) + " letters for " +
                              std::to_string(iterations) + " rounds; the play is shortened");
        iterations = templates;
    }
    // One slot a round, -1 while free. Its size is also the limit LoadLetter checks, so it must
    // follow the shortening above.
    itemIndexUsed_.assign(static_cast<size_t>(std::max(0, iterations)), -1);
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    Next();
}

// Shows the way with the hand, if there still is one. The path takes the pointers in tracing
// order, the flag marking where a stroke ends, so LoadLetter must have filled pointers_ first.
void Controller::Next2() {
    LoadLetter();
    Hand* h = hand.get();
    if (!h) return;
    std::vector<Hand::Pair> path;
    for (const auto& ref : pointers_) {
        Pointers* p = ref.get();
        if (!p) continue;
        path.push_back({p->transform().position(), p->pointerType == PointerType::EndPointer});
    }
    h->gameObject()->SetActive(true);
    // World units a second: about three hundred reference pixels.
    h->HoldAndTrace(std::move(path), 3, 0);
}

void Controller::LoadLetter() {
    positions_.clear();
    if (counterLetters_ >= static_cast<int>(itemIndexUsed_.size()) || items.empty()) return;
    int n = static_cast<int>(items.size());
    // Only the first counterLetters_ slots hold letters already played. Start2 keeps the rounds at
    // or below the number of templates, so at least one letter is still free and the draw below
    // can end.
    auto usedBefore = [&](int r) {
        for (int i = 0; i < counterLetters_; ++i)
            if (itemIndexUsed_[i] == r) return true;
        return false;
    };
    int r = wx::Random::Range(0, n);
    while (usedBefore(r)) r = wx::Random::Range(0, n);
    itemIndexUsed_[counterLetters_] = r;
    wx::GameObject* letter = wx::Instantiate(items[r], gameObject());
    itemUsing_ = letter;
    pointers_.clear();
    // Child order is tracing order: index_ counts along it, and a child without the component
    // still takes up an entry.
    for (int i = 0; i < letter->transform().childCount(); ++i)
        pointers_.emplace_back(letter->transform().GetChildObject(i)->GetComponent<Pointers>());
    index_ = 0;
    // The first arrow points the way too, before anything is traced.
    FaceNext(0);
    if (Letters* l = letter->GetComponent<Letters>())
        wx::Debug::Log("Tracing: letter " + l->letter);
}

float Controller::FaceNext(int i) {
    Pointers* p = PointerAt(i);
    Pointers* after = PointerAt(i + 1);
    if (!p || !after) return 0;
    wx::Vec2 from = p->transform().position(), to = after->transform().position();
    // AngleBetween has no sign, so the side is read from x. Measured from straight up, a next
    // pointer directly to the right gives -90 and one directly to the left gives 90.
    float angle = AngleBetween({0, 1}, to - from);
    if (to.x > from.x) angle = -angle;
    p->transform().localRotation = angle;
    return angle;
}

Pointers* Controller::PointerAt(int i) const {
    // Callers ask for index_ + 1 and index_ - 1 without checking the ends, and rely on null here.
    if (i < 0 || i >= static_cast<int>(pointers_.size())) return nullptr;
    return pointers_[i].get();
}

void Controller::ShowPointer(int i, bool shown) {
    if (Pointers* p = PointerAt(i)) p->gameObject()->SetActive(shown);
}

// Passes the pointer showing. A click counts even while nothing is painted, which is how a stroke
// begins; a drag counts only while painting and not after a stray press. With start, continue and
// end pointers, index_ goes 0, 1, 2, 3: the first two passes each open a group, the third stops
// painting, and 3 equals the count, so the letter is done.
void Controller::NextPointer(bool isClicked) {
    if ((!canPaint || strayPress_) && !isClicked) return;
    Pointers* current = PointerAt(index_);
    if (!current || gameFinished || goingBack_) return;
    if (current->pointerType == PointerType::EndPointer) {
        firstPoint_ = true;
        canPaint = false;
    } else {
        Pointers* next = PointerAt(index_ + 1);
        if (next) {
            wx::Vec2 d = next->transform().position() - current->transform().position();
            float len = d.Length();
            // The straight direction to the next pointer, at length 1, is what Update2 compares
            // the sweep with.
            expectDir_ = len > 0 ? d * (1 / len) : wx::Vec2{0, 0};
        }
        // Update2 turns this into canPaint at the end of its run. Until then RedoSection ignores
        // the finger leaving the letter.
        buttPressed_ = true;
        // A group for each section lets GoBack remove just the dots of the failed one.
        wx::GameObject::Create("Zone " + std::to_string(index_), brushParent.get());
    }
    ShowPointer(index_, false);
    ++index_;
    if (Pointers* shown = PointerAt(index_)) {
        shown->gameObject()->SetActive(true);
        if (shown->pointerType != PointerType::EndPointer && PointerAt(index_ + 1)) {
            float angle = FaceNext(index_);
            wx::Debug::Log("index " + std::to_string(index_) + " angle " + std::to_string(angle));
        }
        // Points of the section before would be judged against the new direction, so the window
        // starts empty.
        positions_.clear();
    } else if (index_ >= static_cast<int>(pointers_.size())) {
        counterLetters_ += 1;
        if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42);
        // Two letters done out of five fill the bar to 0.4.
        if (ProgressBar* b = progressBar.get())
            b->SetAmount(iterations > 0 ? static_cast<float>(counterLetters_) / iterations : 1.0f);
        if (counterLetters_ < iterations) {
            // The hand only demonstrates the first letter: without it Next2 stops after loading.
            if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
            hand = nullptr;
            StartRoutine(NextLabel());
        } else {
            // The cheer is no spoken line: it goes to the narration channel as it is, where a
            // look-up by name among the narrations would find nothing and stay silent.
            wx::AudioClipPtr cheer;
            if (Main* m = Main::Instance()) cheer = m->goodAnswer;
            if (!cheer) cheer = ProgramSounds::LoadShared().goodAnswer;
            ManagerSound::PlaySound(cheer, false, ManagerSound::CH_NARRATIONS,
                                    ManagerSound::FLAG_PRIORITY_LOW, ManagerSound::TYPE_NARRATION);
            StartRoutine(WinLater());
        }
    }
    // A fault raised in the section just completed must not undo the one that begins now.
    needRedo_ = false;
    strayPress_ = false;
}

void Controller::RedoSection() {
    if (!buttPressed_ && !strayPress_) needRedo_ = true;
}

bool Controller::Approximately(wx::Vec2 me, wx::Vec2 other, float allowedDifference) {
    // The test is a square, not a circle: with 0.1 allowed, an offset of 0.09 on both axes is
    // still near, though the distance is about 0.13.
    return std::fabs(me.x - other.x) <= allowedDifference &&
           std::fabs(me.y - other.y) <= allowedDifference;
}

void Controller::ReturnSubMenu() {
    ManagerScenes::LoadScene("SubMenu");
}

bool Controller::OnTheWay(wx::Vec2 p) const {
    // From the trail's end, or from the pointer just passed when the section has no trail yet
    // (a start pointer tapped and let go), to the pointer showing.
    Pointers* ahead = PointerAt(index_);
    Pointers* passed = PointerAt(index_ - 1);
    if (!ahead || (positions_.empty() && !passed)) return true;
    wx::Vec2 a = positions_.empty() ? passed->transform().position() : positions_[0];
    wx::Vec2 b = ahead->transform().position();
    wx::Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Nearest point of the segment, as a fraction held between its ends. For a way from (0, 0) to
    // (4, 0), a press at (2, 0.5) gives 0.5 and lies 0.5 away, within the default 0.6; one at (5,
    // 0) is held at 1 and lies 1 away, too far.
    float t = len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.0f, 1.0f) : 0;
    return wx::Vec2::Distance(p, a + ab * t) <= continueDistance;
}

void Controller::Update2() {
    wx::Camera* cam = wx::Camera::main();
    // Without this a press anywhere, even off the letter, would join the trail's end to it
    // with a line of dots.
    if (cam && wx::Input::GetMouseButtonDown(0) && canPaint)
        strayPress_ = !OnTheWay(cam->ScreenToWorldPoint(wx::Input::mousePosition()));
    if (wx::Input::GetMouseButton(0) && canPaint && !strayPress_ && cam) {
        wx::Vec2 p = cam->ScreenToWorldPoint(wx::Input::mousePosition());
        if (positions_.empty()) {
            AddDot(p);
            firstPoint_ = false;
            positions_.push_back(p);
        } else if (!Approximately(p, positions_[0], minDistance)) {
            AddDot(p);
            if (wx::Vec2::Distance(p, positions_[0]) > maxDistance && !firstPoint_)
                FillGap(positions_[0], p);
            positions_.insert(positions_.begin(), p);
            if (positions_.size() == kWindow) {
                wx::Vec2 sum{0, 0};
                // The steps add up to the newest point minus the oldest, so small wobbles cancel
                // out and only the net movement is judged.
                for (size_t i = kWindow - 1; i > 0; --i) sum += positions_[i - 1] - positions_[i];
                if (AngleBetween(sum, expectDir_) > maxAngle) needRedo_ = true;
                positions_.pop_back();
            }
        }
        if (needRedo_) StartRoutine(GoBack());
    }
    // Done last, so painting starts on the update after the pointer was passed.
    if (buttPressed_) {
        canPaint = true;
        buttPressed_ = false;
    }
}

void Controller::AddDot(wx::Vec2 p) {
    wx::GameObject* parent = brushParent.get();
    if (!parent) return;
    int groups = parent->transform().childCount();
    wx::GameObject* group = groups > 0 ? parent->transform().GetChildObject(groups - 1) : nullptr;
    // A group marked for destruction can still be the last child, and a dot put there would vanish
    // with it.
    if (!group || group->destroyRequested()) group = wx::GameObject::Create("Zone", parent);
    wx::GameObject* dot = wx::Instantiate(brush, group);
    dot->transform().SetPosition(p);
    if (auto* r = dot->GetComponent<wx::SpriteRenderer>()) r->color = rightColor;
}

// Halves the gap until neighbouring dots are at most maxDistance apart. With a limit of 1, points
// 3 apart get dots at 1.5, then 0.75 and 2.25.
void Controller::FillGap(wx::Vec2 a, wx::Vec2 b) {
    wx::Vec2 m = (a + b) * 0.5f;
    AddDot(m);
    if (wx::Vec2::Distance(a, m) > maxDistance && !firstPoint_) {
        FillGap(a, m);
        FillGap(m, b);
    }
}

void Controller::ColorDots(wx::Color c) {
    wx::GameObject* parent = brushParent.get();
    if (!parent) return;
    for (auto* r : parent->GetComponentsInChildren<wx::SpriteRenderer>(true)) r->color = c;
}

int Controller::DotCount() const {
    wx::GameObject* parent = brushParent.get();
    if (!parent) return 0;
    int n = 0;
    // Groups waiting to be destroyed are still listed as children, so they are left out.
    for (const auto& g : parent->transform().children())
        if (!g->destroyRequested()) n += g->transform().childCount();
    return n;
}

// Takes back the section being traced. Painting and pointer passes are blocked before the wait, so
// the finger cannot add dots or move index_ while the trail shows the error colour.
wx::Routine Controller::GoBack() {
    goingBack_ = true;
    canPaint = false;
    needRedo_ = false;
    strayPress_ = false;
    firstPoint_ = true;
    ShowPointer(index_, false);
    positions_.clear();
    wx::Debug::Log("Tracing: section " + std::to_string(index_) + " redone");
    ColorDots(errorColor);
    co_await wx::Seconds{1};
    if (wx::GameObject* parent = brushParent.get()) {
        int groups = parent->transform().childCount();
        if (groups > 0) {
            wx::GameObject* last = parent->transform().GetChildObject(groups - 1);
            // Out of the hierarchy at once, so that the recolouring below skips its dots.
            last->SetActive(false);
            wx::Destroy(last);
        }
    }
    for (auto& g : brushParent->transform().children())
        if (g->activeSelf())
            for (auto* r : g->GetComponentsInChildren<wx::SpriteRenderer>(true))
                r->color = rightColor;
    // Back to the pointer that opened the section: if pointer 3 was showing, pointer 2 shows
    // again. canPaint is still off, so it takes a click to go on.
    index_ = std::max(0, index_ - 1);
    ShowPointer(index_, true);
    goingBack_ = false;
    co_await wx::NextFrame{};
}

wx::Routine Controller::NextLabel() {
    co_await wx::Seconds{1};
    if (wx::GameObject* parent = brushParent.get())
        for (const auto& g : parent->transform().children()) wx::Destroy(g.get());
    if (wx::GameObject* letter = itemUsing_.get()) wx::Destroy(letter);
    // The old letter's pointers must be forgotten before Next loads another.
    itemUsing_ = nullptr;
    pointers_.clear();
    positions_.clear();
    Next();
}

wx::Routine Controller::WinLater() {
    co_await wx::Seconds{0.42f};
    End(true);
}

void Controller::Restart2() {
    Transition::Load("Tracing");
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("index", index_);
    ins.Field("counterLetters", counterLetters_);
    ins.Field("canPaint", canPaint);
    ins.Field("needRedo", needRedo_);
    ins.Field("firstPoint", firstPoint_);
    ins.Field("strayPress", strayPress_);
    ins.Field("maxAngle", maxAngle);
    ins.Field("dots", DotCount());
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Tracing
