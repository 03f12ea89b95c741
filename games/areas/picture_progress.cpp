/*
 * Writes the finished share to the bar only when the count has changed; shown_ starts at -1, so a
 * count of 0 is written too.
 */
#include "games/areas/picture_progress.h"

#include "games/areas/controller.h"
#include "menus/progress_bar.h"

namespace Areas {

void PictureProgress::Update() {
    Controller* c = controller.get();
    ProgressBar* b = bar.get();
    if (!c || !b || c->iterationsDone() == shown_) return;
    shown_ = c->iterationsDone();
    b->SetAmount(c->iterations > 0 ? static_cast<float>(shown_) / c->iterations : 0.0f);
}

}  // namespace Areas
