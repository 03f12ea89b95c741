#include "menus/action_on_click.h"

namespace Menu {

void ActionOnClick::OnPointerDown(wx::PointerEventData&) {
    // A copy: an action may rebind the list (or destroy this object) while it runs.
    auto actions = function;
    for (auto& a : actions)
        if (a) a();
}

}  // namespace Menu
