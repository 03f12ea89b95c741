// Which world object a tap reaches: the one drawn on top.
#include <string>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

class Tapped : public Component, public IPointerDownHandler {
public:
    static inline std::string last;
    void OnPointerDown(PointerEventData&) override { last = gameObject()->name; }
};

class WorldHitOrderTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Fresh();
    }
    void Fresh() {
        Engine::ResetForTests();
        GameObject::Create("Camera")->AddComponent<Camera>();
        Tapped::last.clear();
    }
    // A picture whose collider is on the object and whose renderer is on a child, as the
    // scene files build them.
    GameObject* Picture(const std::string& name, int order, bool rendererOnChild = true) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<BoxCollider2D>()->size = {2, 2};
        go->AddComponent<Tapped>();
        GameObject* art = rendererOnChild ? GameObject::Create("Art", go) : go;
        art->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return go;
    }
    std::string TapCentre() {
        Tapped::last.clear();
        Input::OnPointer(PointerAction::Down, {667, 375});
        Input::OnPointer(PointerAction::Up, {667, 375});
        Step();
        return Tapped::last;
    }
};

TEST_F(WorldHitOrderTest, TheTapGoesToWhatIsDrawnOnTopWhateverTheCreationOrder) {
    struct Case {
        int firstOrder, secondOrder;
        bool onChild;
        const char* expected;
    };
    for (Case c : {Case{10, 0, true, "First"}, Case{0, 10, true, "Second"},
                   Case{10, 0, false, "First"}, Case{5, 5, true, "Second"}}) {
        Fresh();
        Picture("First", c.firstOrder, c.onChild);
        Picture("Second", c.secondOrder, c.onChild);
        Step();
        EXPECT_EQ(TapCentre(), c.expected)
            << c.firstOrder << " vs " << c.secondOrder << (c.onChild ? " (child)" : "");
    }
}

TEST_F(WorldHitOrderTest, EqualSortingFallsBackToTheOrderOfDrawing) {
    // Same order: the later in the hierarchy is drawn later, so on top, even when its
    // collider was switched on first.
    GameObject* late = Picture("Late", 3);
    GameObject* early = Picture("Early", 3);
    late->transform().SetAsLastSibling();
    Step();
    EXPECT_EQ(TapCentre(), "Late");
    (void)early;
}

}  // namespace
