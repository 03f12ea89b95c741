/*
 * Runs a copy of the action, which may therefore rebind `function`.
 */
#include "menus/action_on_click_ui.h"

#include "platform/ui/graphic.h"

namespace Menu {

void ActionOnClickUI::OnPointerClick(wx::PointerEventData&) {
    if (auto f = function) f();
}

}  // namespace Menu
