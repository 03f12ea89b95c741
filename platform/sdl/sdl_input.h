#pragma once
namespace wx {
class Graphics;
// Reads the window's pending events into Input (keys, mouse, touch), handles resizes, F11 and
// the window's close button.
void PumpSdlEvents(Graphics& g);
}  // namespace wx
