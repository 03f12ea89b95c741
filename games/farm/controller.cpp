/*
 * Runs a round: a routine starts fruits on free spots, and a tapped fruit reports to PickUpFruit,
 * which counts it, moves the progress bar and hands its picture to the basket. The pick that
 * reaches the target also schedules the end. The constructor puts the controller in static
 * references that fruits and baskets share, so the one built last serves them all.
 */
#include "games/farm/controller.h"

#include <string>

#include "core/hand.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "games/farm/basket.h"
#include "games/farm/fruit.h"
#include "menus/progress_bar.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "util/routines.h"

namespace Farm {

Controller::Controller() {
    Fruit::controller = this;
    Basket::controller = this;
}

void Controller::Start2() {
    for (size_t i = 0; i < fruits.size(); ++i)
        if (Fruit* f = fruits[i].get()) f->id = static_cast<int>(i);
    if (ManagerUser::GameCompleted(gameName)) DestroyHand();
    StartRoutine(Spawner());
}

void Controller::End2() {
    StopAllRoutines();
}

void Controller::Restart2() {
    Transition::Load("Farm");
}

void Controller::StartFruit(Fruit* f) {
    f->Init(fruitGrowDuration, fruitGoodDuration, fruitRotDuration);
}

wx::Routine Controller::Spawner() {
    co_await wx::Seconds{1};
    // With a hand in the scene the first fruit goes to spot 0 instead of a random one, so that the
    // hand has a known place to point at.
    if (Hand* h = hand.get(); h && !fruits.empty()) {
        if (Fruit* first = fruits[0].get()) {
            StartFruit(first);
            h->gameObject()->SetActive(true);
            h->Click(first->transform().position());
        }
        co_await wx::Seconds{wx::Random::Range(minSpawnTime, maxSpawntime)};
    }
    while (true) {
        SpawnAttempt();
        co_await wx::Seconds{wx::Random::Range(minSpawnTime, maxSpawntime)};
    }
}

void Controller::SpawnAttempt() {
    if (fruits.empty()) return;
    // The draw serves as an index, so the upper bound must be exclusive: 15 spots give 0 to 14.
    Fruit* f = fruits[wx::Random::Range(0, static_cast<int>(fruits.size()))].get();
    // A spot with a fruit on it lets this turn pass.
    if (f && !f->busy) StartFruit(f);
}

void Controller::PickUpFruit(Fruit* f) {
    fruitsPickedUp += 1;
    if (ProgressBar* b = progressBar.get()) {
        b->SetAmount(fruitsToWin > 0
                         ? static_cast<float>(fruitsPickedUp) / static_cast<float>(fruitsToWin)
                         : 1.0f);
    }
    DestroyHand();
    if (Basket* b = basket.get()) {
        wx::SpritePtr picture;
        if (wx::SpriteRenderer* r = f->spriteRenderer.get()) picture = r->sprite;
        b->Fly(f->transform().position(), picture);
    }
    // Equality, not "at least": picks made during the closing second must not schedule a second
    // end.
    if (fruitsPickedUp == fruitsToWin) {
        wx::Ref<Controller> self = this;
        // The one-second wait outlasts a 0.6 s flight, so the last fruit lands first.
        StartRoutine(Quillon::Routines::Do(1, [self] {
            if (Controller* c = self.get()) c->End(true);
        }));
    }
}

void Controller::DestroyHand() {
    if (Hand* h = hand.get()) wx::Destroy(h->gameObject());
    hand = nullptr;
}

void Controller::Inspect(wx::Inspector& ins) const {
    Level::Inspect(ins);
    ins.Field("fruitsPickedUp", fruitsPickedUp);
    ins.Field("fruitsToWin", fruitsToWin);
    ins.Field("hasHand", static_cast<bool>(hand));
}

}  // namespace Farm
