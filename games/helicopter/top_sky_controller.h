#pragma once
// A zone along the top of the sky: while the character is up in it the world stops scrolling.
#include "platform/object.h"

namespace wx {
class Collider2D;
}

namespace Helicopter {

class Controller;

class TopSkyController : public wx::Component {
public:
    static inline wx::Ref<Controller> controller;

    void OnTriggerEnter2D(wx::Collider2D* other) override;
    void OnTriggerExit2D(wx::Collider2D* other) override;
};

}  // namespace Helicopter
