/*
 * Passes a press to the panel with the index Panel::Fill stored; without a panel it does nothing.
 */
#include "games/battleships/panel_entry.h"

#include "games/battleships/panel.h"
#include "platform/inspector.h"

namespace Battleships {

void PanelEntry::OnPointerDown(wx::PointerEventData&) {
    if (Panel* p = panel.get()) p->ClickEntry(id);
}

void PanelEntry::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Battleships
