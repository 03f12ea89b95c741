/*
 * Shows a number by activating that many dots from the front of the list and hiding the rest; with
 * nine dots, 12 shows nine and -1 none.
 */
#include "games/operations/dots_holder.h"

#include <algorithm>

#include "platform/inspector.h"

namespace Operations {

void DotsHolder::ActivateDots(int n) {
    int count = static_cast<int>(dots.size());
    shown_ = std::clamp(n, 0, count);
    for (int i = 0; i < count; ++i)
        if (wx::GameObject* d = dots[i].get()) d->SetActive(i < shown_);
}

void DotsHolder::Inspect(wx::Inspector& ins) const {
    ins.Field("shown", shown_);
    ins.Field("dots", static_cast<int>(dots.size()));
}

}  // namespace Operations
