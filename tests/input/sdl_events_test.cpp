// The window backend: what SDL's events become in the input layer.
#include <SDL.h>

#include <cstring>

#include "platform/input.h"
#include "platform/sdl/sdl_input.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Events are put into SDL's own queue, and Pump turns them into input state, which the tests then
// read from Input. Nothing changes until Pump runs, and a Step between two pumps closes the frame,
// so what is pressed or lifted next counts as new. The fixture is the rendering one because the
// pump needs its graphics object.
class SdlEventsTest : public wxtest::RenderTest {
protected:
    // SDL gives finger positions as fractions of the window, with y running down.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Pump() { PumpSdlEvents(*graphics); }
};

TEST_F(SdlEventsTest, FingersAreTrackedByIdAndOnlyTheFirstLeadsThePointer) {
    Finger(SDL_FINGERDOWN, 900001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 900002, 0.75f, 0.5f);
    Finger(SDL_FINGERMOTION, 900002, 0.8f, 0.4f);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // the mouse seen as a finger
    Pump();
    // Three fingers went down but two count: the one SDL made from the mouse is left out, or a
    // click would arrive twice.
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's large ids become small numbers, given out from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The second finger moved last, yet the pointer stays with the first: a quarter of 1334 is
    // 333.5.
    EXPECT_NEAR(Input::mousePosition().x, 1334 * 0.25f, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 375, 0.5f);
    // 0.4 from the top is 0.6 from the bottom, 450 of 750.
    EXPECT_NEAR(Input::GetTouch(1).position.y, 750 * 0.6f, 0.5f) << "y up";
    Step();
    Finger(SDL_FINGERUP, 900001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 900003, 0.1f, 0.1f);  // takes the freed number
    Pump();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger comes second in the list but has number 0, so a place in the list is not a
    // finger's number.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    // Lift the rest: the backend's numbering outlives the test.
    Finger(SDL_FINGERUP, 900002, 0.8f, 0.4f);
    Finger(SDL_FINGERUP, 900003, 0.1f, 0.1f);
    Pump();
}

TEST_F(SdlEventsTest, RightAndMiddleButtonsAndTypedTextArrive) {
    // Text comes only while a field wants it: the system's text input is switched on first.
    Input::BeginTextInput();
    // The request reaches SDL during the pump, so it must run before the check and the typing.
    Pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 100);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // Two and three bytes plus the closing zero fit easily in SDL's fixed text buffer.
    std::strcpy(t.text.text, "ñ한");
    SDL_PushEvent(&t);
    Pump();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::inputString(), "ñ한");
    Input::EndTextInput();
    Pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
