#pragma once
// Key and pointer input of the current frame. The window backend and the automation feed it;
// the logic reads it. Pointer positions are screen pixels, y-up, origin bottom-left.
#include <functional>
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

// Mouse buttons by number, as GetMouseButton takes them; a finger presses as Left.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct PointerSample {
    PointerAction action;
    Vec2 position;
    int button = 0;      // which button went down or up (moves: 0)
    bool touch = false;  // from the primary finger (no hover before or after it)
    int pointerId = -1;  // the finger's id; -1 for the mouse
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, y-up
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // When set, a key it refuses reads as not pressed (a lock on the keys a screen reacts to).
    static inline std::function<bool(Key)> keyFilter;

    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);
    static bool anyKeyDown();
    // Button 0 is the primary pointer (left mouse button or the primary finger), 1 the right
    // and 2 the middle mouse button.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    // The mouse, or the primary finger while there is one.
    static Vec2 mousePosition();
    // The pointer samples of this frame, in order (the event system dispatches them).
    static const std::vector<PointerSample>& pointerSamples();

    // Fingers on the screen this frame, in the order they went down; those lifted this frame
    // are still listed (phase Ended).
    static int touchCount();
    // Finger `index` of touchCount(); an out-of-range index gives an empty touch.
    static Touch GetTouch(int index);

    // The text typed this frame, UTF-8, in order; a backspace is '\b' and Return '\n'.
    static const std::string& inputString();
    // A text field wants typed text (the window then turns on the system's text input and its
    // on-screen keyboard); calls nest.
    static void BeginTextInput();
    static void EndTextInput();
    static bool textInputWanted();

    // Feeding side.
    static void BeginFrame();  // forget the previous frame's edges and samples
    static void OnKey(Key k, bool down);
    // The mouse: a button going down or up, or a move (the button is then ignored).
    static void OnPointer(PointerAction action, Vec2 screenPosition, int button = 0);
    // A finger, by the id the system gives it.
    static void OnTouch(int fingerId, PointerAction action, Vec2 screenPosition);
    // Typed text (UTF-8) as the system composes it.
    static void OnText(std::string_view utf8);
    static void Reset();
};

}  // namespace wx
