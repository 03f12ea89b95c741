/*
 * Runs the pairs game from the first deal to the end of the run. Each stage is a routine that lays
 * out pairs at random places, starts the card area moving to its framing and updates the bar.
 * Cards then report finished turns to FlipCard, which remembers one open card between calls and
 * either scores the pair or has both turned back. Completing the last pair of a stage asks for the
 * next one. Dealing and the end-of-stage test share Dealable, so they agree on how many cards are
 * in play.
 */
#include "games/memory/controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "games/memory/card.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

namespace Memory {

Controller::Controller() {
    // -1 means no card is open; dealt ids start at 0, so it never equals a real one.
    lastFliped = -1;
    lastPos = -1;
    iterations = 5;
    congratsGap = 40;
    playInstructionOnEnter = true;
}

void Controller::Start2() {
    if (ManagerUser::GameCompleted(gameName)) {
        if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    // Shuffled once per run, not per stage: each stage takes pictures from the front, so it keeps
    // those of the stage before.
    Quillon::Utils::ShuffleArray(images);
    Next();
}

void Controller::Next2() {
    StartRoutine(StageRoutine());
}

void Controller::Restart2() {
    Transition::Load("Memory");
}

wx::Routine Controller::StageRoutine() {
    int lvl = currentLevel - 1;
    // The first stage is dealt without a pause; later ones leave the finished pairs in view for a
    // second.
    if (currentLevel != 1) co_await wx::Seconds{1};
    // Reached when `levels` is shorter than the run: with two entries, the third stage has lvl 2
    // and ends the game as won.
    if (lvl >= static_cast<int>(levels.size())) {
        if (ProgressBar* b = bar.get()) b->SetAmount(1);
        End(true);
        co_return;
    }
    CreateCards(levels[lvl]);
    if (lvl < static_cast<int>(configValues.size())) {
        StartRoutine(CameraZoomOut(zoomOutTime, configValues[lvl], nullptr));
    }
    co_await wx::NextFrame{};
    if (ProgressBar* b = bar.get()) {
        // The bar counts stages already finished: the third of five shows 2/5 = 0.4.
        b->SetAmount(iterations > 0 ? static_cast<float>(lvl) / static_cast<float>(iterations)
                                    : 0.0f);
    }
}

void Controller::CreateCards(int n) {
    int pool = static_cast<int>(cards.size());
    int dealt = Dealable(n);
    if (dealt != n) {
        wx::Debug::LogWarning("Memory: a stage of " + std::to_string(n) + " cards deals " +
                              std::to_string(dealt) + " (pool of " + std::to_string(pool) + ")");
    }
    std::vector<int> places;
    for (int i = 0; i < pool; ++i) {
        wx::GameObject* go = cards[i].get();
        if (!go) continue;
        if (i < dealt) {
            places.push_back(i);
            go->SetActive(true);
        } else {
            // Hide also stops a running turn and blocks the card; SetImage unblocks it when it is
            // dealt again.
            if (Card* c = go->GetComponent<Card>()) c->Hide();
            go->SetActive(false);
        }
    }
    int images_n = static_cast<int>(images.size());
    int k = 0;
    int firstOfPair = -1, secondOfPair = -1;
    while (places.size() >= 2) {
        wx::SpritePtr image = images_n > 0 ? images[k] : nullptr;
        int a = wx::Random::Range(0, static_cast<int>(places.size()));
        firstOfPair = places[a];
        if (Card* c = CardAt(firstOfPair)) c->SetImage(k, firstOfPair, image, this);
        // Removing the place before the second draw keeps a card from becoming its own twin.
        places.erase(places.begin() + a);
        int b = wx::Random::Range(0, static_cast<int>(places.size()));
        secondOfPair = places[b];
        if (Card* c = CardAt(secondOfPair)) c->SetImage(k, secondOfPair, image, this);
        places.erase(places.begin() + b);
        // The id follows the picture: with two images and three pairs the ids are 0, 1, 0, so any
        // two cards showing the same picture match. Without images the ids simply count up.
        k = images_n > 0 ? (k + 1) % images_n : k + 1;
    }
    if (firstOfPair >= 0) ShowHand(firstOfPair, secondOfPair);
}

void Controller::ShowHand(int firstPos, int secondPos) {
    Hand* h = hand.get();
    if (!h) return;
    Card* first = CardAt(firstPos);
    Card* second = CardAt(secondPos);
    if (!first || !second) return;
    h->gameObject()->SetActive(true);
    h->ClickTravelClick(first->transform().position(), second->transform().position());
}

// Called from the end of a card's reveal turn. A face-up card ignores taps, so the same card
// cannot arrive as both halves of an attempt.
void Controller::FlipCard(int id, int pos) {
    // The tutorial ends at the first card the child turns.
    if (Hand* h = hand.get()) {
        wx::Destroy(h->gameObject());
        hand = nullptr;
    }
    if (gameFinished) return;
    if (lastFliped == -1) {
        lastFliped = id;
        lastPos = pos;
        return;
    }
    if (id == lastFliped) {
        if (Wallet* w = Wallet::instance.get()) {
            for (int p : {lastPos, pos}) {
                if (Card* c = CardAt(p)) w->StarsExplosion(10, c->transform().position(), true);
            }
        }
        pairsFound += 1;
        int lvl = currentLevel - 1;
        if (lvl >= 0 && lvl < static_cast<int>(levels.size()) &&
            2 * pairsFound == Dealable(levels[lvl])) {
            // The next stage is requested before the points are added, so on the last stage the
            // run has ended by the time the score changes.
            Next();
            AddScore(pointsPair + pointsLevel);
            pairsFound = 0;
        } else {
            AddScore(pointsPair);
        }
    } else {
        Answer(false);
        // The routine takes both places by value, because lastPos is cleared just below and a new
        // attempt may start during the wait.
        StartRoutine(TurnBackLater(lastPos, pos));
    }
    lastFliped = -1;
    lastPos = -1;
}

wx::Routine Controller::TurnBackLater(int firstPos, int secondPos) {
    co_await wx::Seconds{waitTimeOnError};
    if (Card* c = CardAt(firstPos)) c->startFlipBack();
    if (Card* c = CardAt(secondPos)) c->startFlipBack();
}

wx::Routine Controller::CameraZoomOut(float time, ConfigValues value,
                                      std::function<void()> callback) {
    // It is this object, parent of the cards, that moves and scales; the camera stays put.
    wx::Transform& t = transform();
    wx::Vec2 s0 = t.localScale;
    wx::Vec2 p0 = t.position();
    wx::Vec2 s1{value.scale, value.scale};
    wx::Vec2 p1{value.position.x, value.position.y};
    float elapsed = 0;
    while (elapsed < time) {
        float f = elapsed / time;
        t.localScale = wx::Vec2::Lerp(s0, s1, f);
        t.SetPosition(wx::Vec2::Lerp(p0, p1, f));
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    // The loop stops short of the full fraction, so the target is set exactly here; a time of 0
    // jumps straight to it.
    t.localScale = s1;
    t.SetPosition(p1);
    if (callback) callback();
}

int Controller::Dealable(int n) const {
    // Dealing takes two places per pair: a card without a twin would keep the stage from ever
    // ending, so an odd count, or one beyond the pool, leaves the extra cards out of play.
    int dealt = std::clamp(n, 0, static_cast<int>(cards.size()));
    // From a pool of 12, 5 gives 4, 20 gives 12 and a negative count gives 0.
    return dealt - dealt % 2;
}

// Gives null for a place outside the pool, such as -1, or for a card object that is gone, so
// callers test the result.
Card* Controller::CardAt(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(cards.size())) return nullptr;
    wx::GameObject* go = cards[pos].get();
    return go ? go->GetComponent<Card>() : nullptr;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("lastFliped", lastFliped);
    ins.Field("lastPos", lastPos);
    ins.Field("pairsFound", pairsFound);
    ins.Field("pointsPair", pointsPair);
    ins.Field("pointsLevel", pointsLevel);
    ins.Field("waitTimeOnError", waitTimeOnError);
    ins.Field("zoomOutTime", zoomOutTime);
    ins.Field("stages", static_cast<int>(levels.size()));
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Memory
