// Everything under the pointer, not just the topmost.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

using namespace wx;

namespace {

// Stacks world pieces and UI panels of different sizes on the screen's centre, then asks
// EventSystem what lies under points further and further out. Each point leaves some layers
// behind, so the expected strings check both the extent of the hits and their order.
class RaycastAllTest : public wxtest::RuntimeTest {};

TEST_F(RaycastAllTest, AllHitsComeTopmostFirstUiBeforeTheWorld) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    // World: a board, a card on it (art on a child), and a sticker whose order is highest.
    auto piece = [](const char* name, float size, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<BoxCollider2D>()->size = {size, size};
        // The order sits on the child's renderer while the collider is on the parent, so a hit has
        // to be ranked by the art beneath it.
        GameObject::Create("Art", go)->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return go;
    };
    // Made in the order 9, 0, 4, so neither creation order nor its reverse gives the expected
    // list.
    GameObject* sticker = piece("Sticker", 1, 9);
    GameObject* board = piece("Board", 6, 0);
    GameObject* card = piece("Card", 3, 4);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {300, 300});
    panel->AddComponent<Image>();
    GameObject* badge = GameObject::Create("Badge", panel);
    badge->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {50, 50});
    badge->AddComponent<Image>();
    Step();

    auto names = [](Vec2 screen) {
        std::string s;
        for (const RaycastResult& r : EventSystem::RaycastAll(screen))
            s += (s.empty() ? "" : " ") + r.gameObject->name + (r.ui ? "(ui)" : "");
        return s;
    };
    EXPECT_EQ(names({667, 375}), "Badge(ui) Panel(ui) Sticker Card Board");
    // 120 pixels is 1.2 units: past the sticker's 0.5 and the badge's 25 pixels, but within the
    // card's 1.5 and the panel's 150 pixels.
    EXPECT_EQ(names({667 + 120, 375}), "Panel(ui) Card Board");
    // At 2.5 units only the board, reaching 3, is left.
    EXPECT_EQ(names({667 + 250, 375}), "Board");
    EXPECT_EQ(names({5, 5}), "");
    EXPECT_EQ(EventSystem::RaycastTop({667, 375}), badge);
    (void)sticker;
    (void)board;
    (void)card;
}

}  // namespace
