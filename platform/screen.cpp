#include "platform/screen.h"

#include <SDL.h>

namespace wx {

void Screen::SetNeverSleep(bool on) {
    neverSleep_ = on;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace wx
