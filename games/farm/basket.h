#pragma once
// The basket: its items appear one by one as fruits land in it.
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/sprite.h"

namespace Farm {

class Controller;

class Basket : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    std::vector<wx::Ref<wx::GameObject>> basketItems;

    void ClearBasket();
    void AddBasketItem();
    int shown() const { return activeItems; }

    // A picked fruit's flight: a copy showing `picture` goes from `from` to the basket. The
    // basket carries it, so that it lands even after the play has ended.
    void Fly(wx::Vec2 from, wx::SpritePtr picture);

    void Awake() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine Flight(wx::Vec2 from, wx::SpritePtr picture);

    int activeItems = 0;
};

}  // namespace Farm
