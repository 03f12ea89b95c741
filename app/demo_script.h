#pragma once
// What the program plays by itself when there is no display to open a window on.
namespace app {
const char* DemoScript();
}
