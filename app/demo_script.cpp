#include "app/demo_script.h"

namespace app {

const char* DemoScript() {
    return "# The built-in tour, played when no display is available.\n"
           "wait 1\n"
           "screenshot @DIR@/01-start.png\n"
           "tap-object Canvas/TapButton\n"
           "wait 1.5\n"
           "screenshot @DIR@/02-after-tap.png\n"
           "quit\n";
}

}  // namespace app
