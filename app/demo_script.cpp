/*
 * Holds one automation script as adjacent string literals that the compiler joins into a single
 * text, one command per line.
 */
#include "app/demo_script.h"

namespace app {

// A walk through the first screens, as a child would take it.
const char* DemoScript() {
    // The caller puts a real folder in place of each @DIR@ before the text is parsed. Every
    // command needs its own \n, or it runs together with the next one.
    return "# The built-in tour, played when no display is available.\n"
           "wait 2\n"
           "screenshot @DIR@/01-splash.png\n"
           "expect-scene Lobby 15\n"
           "wait 1.5\n"
           "screenshot @DIR@/02-lobby.png\n"
           "tap-object Canvas/Play\n"
           "expect-scene Menu 4\n"
           "wait 1\n"
           "screenshot @DIR@/03-menu.png\n"
           "tap-object PanelBottom/ZoneForward\n"
           "wait 0.3\n"
           "screenshot @DIR@/04-menu-turning.png\n"
           "wait 1\n"
           "tap-object PanelBottom/ZoneForward\n"
           "wait 1\n"
           "tap-object ZoneCentre\n"
           "expect-scene CharacterMenu 4\n"
           "wait 1.5\n"
           "screenshot @DIR@/05-character-menu.png\n"
           "tap-object Canvas/Buttons/Game1\n"
           "expect-scene Memory 4\n"
           "wait 2\n"
           "screenshot @DIR@/06-memory.png\n"
           "quit\n";
}

}  // namespace app
