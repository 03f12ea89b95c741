#pragma once
// The root of one stretch of the helicopter's world: its props lie between 0 and `width`
// along x. Areas are placed one after another by the controller.
#include "platform/math.h"
#include "platform/object.h"

namespace Helicopter {

class Controller;
class Prop;

class Area : public wx::Component {
public:
    float width = 18;
    static inline wx::Ref<Controller> controller;

    void Hit(Prop* prop, wx::Vec2 pos);
    void Inspect(wx::Inspector& ins) const override;
};

}  // namespace Helicopter
