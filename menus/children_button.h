#pragma once
// The side menu's way back to "Who is playing?": shown only while there is more than one child
// (a parent may add one while the menu stays), so that a brother or sister can take over
// without the program being started again.
#include "platform/object.h"

namespace Menu {

class ChildrenButton : public wx::Component {
public:
    // The button itself (a child of this object, so that this one keeps watching).
    wx::Ref<wx::GameObject> button;

    void Update() override;
    // Bound to the button.
    static void CallbackChildren();
};

}  // namespace Menu
