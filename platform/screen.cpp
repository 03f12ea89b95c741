#include "platform/screen.h"

#include <SDL.h>

namespace wx {

Event<>& Screen::changed() {
    // Left to the OS at exit: layouts freed by other statics' destructors still unsubscribe.
    static auto* e = new Event<>;
    return *e;
}

void Screen::SetSize(int w, int h) {
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    ++changes_;
    changed().Invoke();
}

void Screen::SetNeverSleep(bool on) {
    neverSleep_ = on;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace wx
