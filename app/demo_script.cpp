#include "app/demo_script.h"

namespace app {

// Plain waits and a tap in the middle of the screen, so the tour fits whatever the first
// screen is.
const char* DemoScript() {
    return "# The built-in tour, played when no display is available.\n"
           "wait 2\n"
           "screenshot @DIR@/01-start.png\n"
           "tap 667 375\n"
           "wait 2\n"
           "screenshot @DIR@/02-after-a-tap.png\n"
           "wait 3\n"
           "screenshot @DIR@/03-later.png\n"
           "quit\n";
}

}  // namespace app
