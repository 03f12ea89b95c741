/*
 * Loads the template scene, checks its settings and counts level events while it idles and then
 * while a key ends it. The controller is reached through the cards' static reference, which also
 * proves that Awake has set it.
 */
#include "core/level.h"
#include "games/newgametest/card.h"
#include "games/newgametest/controller.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "tests/support/core_fixture.h"

namespace games {
void RegisterNewGameTest();
}

namespace {

class NewGameTestTest : public coretest::CoreTest {};

TEST_F(NewGameTestTest, TheGameStartsRaisesItsStartAndThenOnlyWaits) {
    int starts = 0, ends = 0, nexts = 0;
    int s = Level::OnStart.Add([&](Level*) { ++starts; });
    int e = Level::OnEnd.Add([&](Level*) { ++ends; });
    int n = Level::OnNext.Add([&](Level*) { ++nexts; });
    games::RegisterNewGameTest();
    wx::SceneManager::LoadSceneNow("NewGameTest");
    auto* controller = NewGameTest::Card::controller.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->iterations, 5);
    EXPECT_EQ(controller->congratsGap, 40);
    EXPECT_TRUE(controller->playInstructionOnEnter);
    EXPECT_FALSE(
        wx::FindObject("World/Cards")->GetComponentsInChildren<NewGameTest::Card>().empty());
    // Three hundred steps without input must raise the start once and nothing else.
    Steps(300);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(nexts, 0);
    // The key is only queued up here as input; the step that follows lets the level react and end
    // as won.
    wx::Input::OnKey(wx::Key::W, true);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(controller->victory);
    Level::OnStart.Remove(s);
    Level::OnEnd.Remove(e);
    Level::OnNext.Remove(n);
}

}  // namespace
