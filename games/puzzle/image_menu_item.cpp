/*
 * Hands a clicked picture's sprite to the controller, then switches this item's frame on; coming
 * last, that leaves the frame lit whatever the controller's call did to it.
 */
#include "games/puzzle/image_menu_item.h"

#include "games/puzzle/controller.h"
#include "platform/ui/graphic.h"

namespace Puzzle {

void ImageMenuItem::OnPointerClick(wx::PointerEventData& /*e*/) {
    Controller* c = controller.get();
    wx::Image* picture = childImage.get();
    if (!c || !picture) return;
    c->SelectPuzzleImage(picture->sprite);
    if (wx::Image* frame = myImage.get()) frame->gameObject()->SetActive(true);
}

}  // namespace Puzzle
