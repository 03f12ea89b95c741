#pragma once
// Key and pointer input of the current frame. The window backend and the automation feed it;
// the logic reads it. Pointer positions are screen pixels, y-up, origin bottom-left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace wx {

enum class Key {
    Unknown,
    Escape,  // also the phone's back key
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "Escape" (or "Back"), "Space", "W", "1", "F11" ...; Unknown for anything else.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

enum class PointerAction { Down, Move, Up };

struct PointerSample {
    PointerAction action;
    Vec2 position;
};

class Input {
public:
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);
    static bool anyKeyDown();
    // Button 0 is the primary pointer (left mouse button or the first finger).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    // The pointer samples of this frame, in order (the event system dispatches them).
    static const std::vector<PointerSample>& pointerSamples();

    // Feeding side.
    static void BeginFrame();  // forget the previous frame's edges and samples
    static void OnKey(Key k, bool down);
    static void OnPointer(PointerAction action, Vec2 screenPosition);
    static void Reset();
};

}  // namespace wx
