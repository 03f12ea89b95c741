/*
 * Fills a basket by switching on ready-made items one at a time, and carries each picked fruit
 * there. Fly starts a routine that moves a copy of the fruit frame by frame and calls
 * AddBasketItem on landing, so the count rises on arrival, not at the tap. activeItems is both the
 * count and the index of the next item to switch on.
 */
#include "games/farm/basket.h"

#include <utility>

#include "core/manager_sound.h"
#include "core/wallet.h"
#include "games/farm/controller.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Farm {

void Basket::Awake() {
    ClearBasket();
}

void Basket::ClearBasket() {
    for (auto& item : basketItems)
        if (wx::GameObject* g = item.get()) g->SetActive(false);
    activeItems = 0;
}

void Basket::AddBasketItem() {
    if (activeItems >= static_cast<int>(basketItems.size())) {
        wx::Debug::LogWarning("Max active basket items");
        return;
    }
    if (wx::GameObject* g = basketItems[activeItems].get()) g->SetActive(true);
    activeItems += 1;
}

void Basket::Fly(wx::Vec2 from, wx::SpritePtr picture) {
    StartRoutine(Flight(from, std::move(picture)));
}

wx::Routine Basket::Flight(wx::Vec2 from, wx::SpritePtr picture) {
    Controller* c = controller.get();
    if (!c) co_return;
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42, from, false);
    ManagerSound::PlayEffect(c->tomatoFallSound);
    wx::GameObject* copy = wx::Instantiate(c->fruitPickPrefab);
    if (auto* r = copy->GetComponentInChildren<wx::SpriteRenderer>(true)) r->sprite = picture;
    copy->transform().SetPosition(from);
    // Looked up again after each wait, as the copy may be destroyed meanwhile.
    wx::Ref<wx::GameObject> flying = copy;
    wx::Vec2 to = transform().position();
    float duration = c->pickAnimationDuration;
    float elapsed = 0;
    // A duration of zero or less skips the loop, so nothing is divided by zero and the fruit lands
    // at once. With 0.6 s, the copy is halfway at 0.3 s.
    while (elapsed < duration) {
        if (wx::GameObject* g = flying.get())
            g->transform().SetPosition(wx::Vec2::Lerp(from, to, elapsed / duration));
        co_await wx::NextFrame{};
        elapsed += wx::Time::deltaTime();
    }
    if (wx::GameObject* g = flying.get()) wx::Destroy(g);
    AddBasketItem();
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42, to, true);
}

void Basket::Inspect(wx::Inspector& ins) const {
    ins.Field("activeItems", activeItems);
    ins.Field("items", static_cast<int>(basketItems.size()));
}

}  // namespace Farm
