/*
 * Empties SDL's event queue and turns what it finds into calls on Input, Graphics and Application.
 * Text input is first brought in line with what Input wants, then events are handled in the order
 * they were queued. Keys, mouse buttons and fingers are translated into the runtime's own
 * numbering, and positions pass through the Graphics object's WindowToScreen. Two function-local
 * statics outlive a call, the finger slots and the last applied text-input state, and nothing
 * locks them.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <vector>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/sdl/graphics.h"

namespace wx {

namespace {

// The three ranges work by offset, so Key must list A to Z, Num1 to Num9 and F1 to F12
// consecutively, as SDL does: SDL_SCANCODE_C is two past A and becomes Key::A + 2. Reordering Key
// would silently remap the keyboard.
Key FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL numbers 0 after 9, not before 1, so the digit range above cannot cover it.
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// The order differs from SDL's, where middle comes before right. The -1 for further buttons makes
// PumpSdlEvents drop the event.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL's finger ids are 64-bit and only unique while the finger is down; the runtime's are small
// numbers, reused once a finger lifts, as a phone's are.
int FingerId(SDL_FingerID sdl, bool lifting) {
    // The index is the id handed out and -1 marks a free slot. With fingers X and Y down as 0 and
    // 1, lifting X frees 0; the next finger gets 0 while Y keeps 1.
    static std::vector<SDL_FingerID> slots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == sdl) {
            // The index is still returned after freeing, so the Up event carries the same id as
            // its Down.
            if (lifting) slots[i] = -1;
            return static_cast<int>(i);
        }
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == -1) {
            // A lift that was never seen going down gets an id for this event but must not occupy
            // the slot.
            slots[i] = lifting ? -1 : sdl;
            return static_cast<int>(i);
        }
    slots.push_back(lifting ? -1 : sdl);
    return static_cast<int>(slots.size() - 1);
}

// The system's text input (and a phone's on-screen keyboard) is on only while a field wants it.
void FollowTextInput() {
    // Neither 0 nor 1, so the first call applies the state whatever it is.
    static int applied = -1;
    int want = Input::textInputWanted() ? 1 : 0;
    if (want == applied) return;
    applied = want;
    if (want) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace

void PumpSdlEvents(Graphics& g) {
    // Runs before polling, so a wish changed by the events below takes effect on the next call.
    FollowTextInput();
    SDL_Event e;
    // Fingers come in fractions of the window; with no window, of the offscreen game area.
    int w = g.gameArea().w, h = g.gameArea().h;
    if (g.window()) SDL_GetWindowSize(g.window(), &w, &h);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    g.UpdateLayout();
                    // Read again at once, because finger events later in the same queue are scaled
                    // by w and h.
                    SDL_GetWindowSize(g.window(), &w, &h);
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) g.Expose();
                break;
            case SDL_TEXTINPUT:
                Input::OnText(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Repeats are dropped so that a held key reaches Input as a single press.
                if (e.key.repeat) {
                    // Holding backspace keeps deleting, as in any text field.
                    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                        Input::OnText("\b");
                    break;
                }
                if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                    g.ToggleFullscreen();
                    break;
                }
                Input::OnKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = ButtonIndex(e.button.button);
                // SDL also reports touches as mouse events under this id; the finger cases below
                // handle them, and passing both on would press twice.
                if (button < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
                Input::OnPointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                    g.WindowToScreen(static_cast<float>(e.button.x),
                                     static_cast<float>(e.button.y)),
                    button);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::OnPointer(PointerAction::Move,
                                 g.WindowToScreen(static_cast<float>(e.motion.x),
                                                  static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The mouse already speaks for itself; its copies as a finger would press twice.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Fingers arrive in [0, 1] of the window.
                Vec2 p = g.WindowToScreen(e.tfinger.x * w, e.tfinger.y * h);
                PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                  : e.type == SDL_FINGERUP ? PointerAction::Up
                                                           : PointerAction::Move;
                // The lift flag must go along with the id, or the slot would stay taken.
                Input::OnTouch(FingerId(e.tfinger.fingerId, a == PointerAction::Up), a, p);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace wx
