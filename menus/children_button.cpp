/*
 * Shows the button only while more than one child exists, checked each frame but switched only on
 * a change, and its click loads the children scene.
 */
#include "menus/children_button.h"

#include "core/children.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/transition.h"

namespace Menu {

void ChildrenButton::Update() {
    wx::GameObject* b = button.get();
    const bool wanted = Children::Count() > 1;
    if (b && b->activeSelf() != wanted) b->SetActive(wanted);
}

void ChildrenButton::CallbackChildren() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
    Transition::Load("Children");
}

}  // namespace Menu
