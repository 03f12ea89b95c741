// The automation's commands for right clicks, fingers and typing, as a test script plays them.
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// A script given as text goes through the runner, which feeds input before each frame, and the
// results are read from this click recorder and from a text field. Play owns the loop and lets a
// test look at the input between the runner's turn and the frame. The closing checks cover the
// parser alone, with commands it must refuse.
class Seen : public Component, public IPointerClickHandler {
public:
    std::vector<int> buttons;
    void OnPointerClick(PointerEventData& e) override {
        buttons.push_back(static_cast<int>(e.button));
    }
};

class ScriptCommandsTest : public wxtest::RuntimeTest {
protected:
    // Plays the script frame by frame until it ends; `each` looks at the input before a frame.
    void Play(const std::string& text, const std::function<void()>& each = {}) {
        std::string err;
        auto runner = app::ScriptRunner::FromText(text, "test", err);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(runner) << err;
        // The cap ends the loop for a script that never finishes.
        for (int i = 0; i < 200 && !runner->finished(); ++i) {
            runner->BeforeFrame(nullptr);
            if (each) each();
            Step();
        }
        EXPECT_EQ(runner->exitCode(), 0);
    }
};

TEST_F(ScriptCommandsTest, RtapTouchAndTextReachTheGameAsAPersonsWould) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider2D>()->size = {2, 2};
    Seen* seen = box->AddComponent<Seen>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Field", canvas);
    // Centred 100 pixels below the top, so the script's tap at 667 100 lands on it, far above the
    // box at the centre.
    go->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -100}, {600, 100});
    InputField* field = go->AddComponent<InputField>();
    Step();
    // The fingers are lifted before the script ends, so the highest count has to be caught while
    // it plays.
    int most = 0;
    Play(R"(rtap 667 375
touch-down 0 667 375
touch-down 1 100 700
touch-move 1 120 700
touch-up 0 667 375
touch-up 1 120 700
tap 667 100
text "héllo wörld"
key Backspace
key Return
quit
)",
         [&] { most = std::max(most, Input::touchCount()); });
    // Button 1 is the right one and 0 is the finger's. The second finger stays near 100 700, away
    // from the box, and adds nothing.
    EXPECT_EQ(seen->buttons, (std::vector<int>{1, 0})) << "the right click, then the finger";
    EXPECT_EQ(most, 2);
    EXPECT_EQ(field->text, "héllo wörl");
    EXPECT_FALSE(field->isFocused());
    std::string err;
    // In turn: a finger number that is not whole, a negative one, and two commands that lack a
    // coordinate.
    for (const char* bad : {"touch-down 1.5 1 2", "touch-move -1 1 2", "rtap 1", "touch-up 0 1"})
        EXPECT_FALSE(app::ParseCommand(bad, 1, err)) << bad;
}

}  // namespace
