// A UI rectangle put back on its remembered place when it starts, whatever the scene left it at.
#include "util/anchor_position_fixer.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layer.h"
#include "tests/support/test_runtime.h"

namespace {

class AnchorPositionFixerTest : public wxtest::RuntimeTest {};

TEST_F(AnchorPositionFixerTest, StartPutsTheRectangleBackAndUpdatePositionRemembersItsPlace) {
    wx::GameObject* canvas = wx::GameObject::Create("Canvas");
    canvas->AddComponent<wx::Canvas>();
    wx::GameObject* go = wx::GameObject::Create("Panel", canvas);
    auto* rt = go->AddComponent<wx::RectTransform>();
    rt->Set({0, 0}, {300, 40}, {200, 100}, {0, 0});
    auto* fixer = go->AddComponent<AnchorPositionFixer>();
    fixer->anchoredPosition = {120, 80};
    EXPECT_EQ(rt->anchoredPosition, wx::Vec2(300, 40)) << "nothing before it starts";
    Step();
    EXPECT_EQ(rt->anchoredPosition, wx::Vec2(120, 80));
    // Laid out there: its lower left corner is that far from the canvas's.
    wx::UILayer::Layout();
    wx::Vec2 corner = rt->transform().TransformPoint({rt->rect().x, rt->rect().y});
    EXPECT_NEAR(corner.x, 120, 1e-3f);
    EXPECT_NEAR(corner.y, 80, 1e-3f);

    // Moved by the game afterwards, the place is read back; starting again does not re-apply.
    rt->anchoredPosition = {10, 20};
    EXPECT_EQ(fixer->UpdatePosition(), wx::Vec2(10, 20));
    EXPECT_EQ(fixer->anchoredPosition, wx::Vec2(10, 20));
    rt->anchoredPosition = {55, 66};
    Step();
    EXPECT_EQ(rt->anchoredPosition, wx::Vec2(55, 66));

    // No rectangle: nothing to move, and the remembered place stays.
    auto* bare = wx::GameObject::Create("Bare")->AddComponent<AnchorPositionFixer>();
    bare->anchoredPosition = {7, 8};
    Step();
    EXPECT_EQ(bare->UpdatePosition(), wx::Vec2(7, 8));
}

}  // namespace
