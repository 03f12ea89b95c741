// The one-line text field: focus by tap, typing, deleting whole characters, the limit, ending.
#include "platform/ui/input_field.h"

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Sends taps, text and keys through Input to a single field and reads the outcome from its text,
// focus and caret and from the two lists its listeners fill. Each helper ends with a frame, since
// that is when the field acts on the input. Typing needs a Tap on the field first; without focus
// the text is dropped. The last test draws the field and counts dark pixels instead.
class InputFieldTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The field across the top middle of the screen: screen y 100..200 from the top.
        GameObject* go = GameObject::Create("Name", canvas);
        // Anchored at the top centre, 600 wide: screen x 367..967, which the pixel checks below
        // use.
        go->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -150}, {600, 100});
        go->AddComponent<Image>()->color = Color::White();
        field = go->AddComponent<InputField>();
        // Both listeners keep every text they are given, so a test sees how often and in what
        // order they were called.
        field->onValueChanged.Add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
        Step();
    }
    void Tap(Vec2 topLeftPixel) {
        // Input counts y from the bottom and the tests count from the top of a 750-pixel screen:
        // 150 becomes 600.
        Vec2 p{topLeftPixel.x, 750 - topLeftPixel.y};
        Input::OnPointer(PointerAction::Down, p);
        // Press and release reach the field within the same frame, and that must still count as a
        // tap.
        Input::OnPointer(PointerAction::Up, p);
        Step();
    }
    void Type(const std::string& s) {
        Input::OnText(s);
        Step();
    }
    void Key(wx::Key k) {
        Input::OnKey(k, true);
        Step();
        Input::OnKey(k, false);
        Step();
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, ATapFocusesItAndTypedTextGoesInAtTheCaret) {
    Type("ignored");
    EXPECT_EQ(field->text, "") << "not focused yet";
    EXPECT_FALSE(Input::textInputWanted());
    Tap({667, 150});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputWanted()) << "the system's text input is on while editing";
    Type("Añ");
    Type("하");
    EXPECT_EQ(field->text, "Añ하");
    // The caret counts characters, not bytes: these three take 1, 2 and 3 bytes, yet it stands at
    // 3.
    EXPECT_EQ(field->caretPosition(), 3);
    Key(wx::Key::Left);
    Type("b");
    EXPECT_EQ(field->text, "Añb하");
    // The list starts with the first text typed after the tap, so the ignored text raised no
    // change either.
    EXPECT_EQ(changes, (std::vector<std::string>{"Añ", "Añ하", "Añb하"}));
}

TEST_F(InputFieldTest, BackspaceTakesOutWholeCharactersOfAnyLength) {
    Tap({667, 150});
    Type("aé한😀");
    // Five presses for four characters of 1, 2, 3 and 4 bytes. The last press finds the field
    // empty and leaves it so.
    for (const char* expected : {"aé한", "aé", "a", "", ""}) {
        Key(wx::Key::Backspace);
        EXPECT_EQ(field->text, expected);
    }
    Type("x\bz");  // a backspace in the typed stream is one in order
    EXPECT_EQ(field->text, "z");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndBadBytesAndControlsStayOut) {
    field->characterLimit = 3;
    Tap({667, 150});
    // Byte 0xFF can never occur in UTF-8 and 0x01 is a control character, so one character goes in
    // and two of the next three still fit.
    Type("ñ\x01\xff");
    Type("한한한");
    EXPECT_EQ(field->text, "ñ한한");
    EXPECT_EQ(Utf8Length(field->text), 3);
}

TEST_F(InputFieldTest, ReturnOrATapElsewhereEndsTheEditing) {
    Tap({667, 150});
    Type("Lia");
    Key(wx::Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputWanted());
    EXPECT_EQ(ended, (std::vector<std::string>{"Lia"}));
    Type("x");
    EXPECT_EQ(field->text, "Lia");
    Tap({667, 150});
    EXPECT_TRUE(field->isFocused());
    Tap({667, 600});  // below the field
    EXPECT_FALSE(field->isFocused());
    // The second visit typed nothing, and its end is still reported.
    EXPECT_EQ(ended, (std::vector<std::string>{"Lia", "Lia"}));
}

TEST_F(InputFieldTest, TheTextAndTheCaretAreDrawnInsideTheField) {
    // Counts pixels whose lowest byte is dark, in rows 110..189, which stay ten pixels clear of
    // the field's top and bottom edges.
    auto darkIn = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 110; y < 190; ++y) n += (PixelAt(x, y) & 0xFF) < 0x60;
        return n;
    };
    Render();
    EXPECT_EQ(darkIn(367, 967), 0) << "empty and not focused: nothing but the background";
    Tap({667, 150});
    Render();  // the caret shows from the start of the editing
    EXPECT_GT(darkIn(375, 385), 0) << "the caret at the left edge";
    Type("WWW");
    Render();
    int text = darkIn(377, 520);
    EXPECT_GT(text, 200) << "the letters";
    EXPECT_EQ(darkIn(600, 967), 0) << "nothing past the text";
}

}  // namespace
