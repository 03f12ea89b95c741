// The room and the boards as a child sees them: each frame, laid out as the strips its sea leaves
// of it, with the sea drawn over the frame's middle in one picture, looks as the frame and the sea
// drawn whole, one over the other, do; the room cut to the view looks as the whole room does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/manager_user.h"
#include "games/battleships/board.h"
#include "games/battleships/controller.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"
#include "tests/support/test_runtime.h"

namespace games {
void RegisterBattleships();
}

namespace {

class BattleshipsRenderTest : public wxtest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ManagerUser::ResetForTests();
        wx::Random::InitState(21);
        wx::Resources::SetRoots({WHEELIX_RESOURCES_DIR, WHEELIX_SOURCE_DIR});
        games::RegisterBattleships();
    }
    std::vector<uint32_t> Screen() {
        Render();
        std::vector<uint32_t> out;
        for (int y = 0; y < wx::Screen::height(); ++y)
            for (int x = 0; x < wx::Screen::width(); ++x) out.push_back(PixelAt(x, y));
        return out;
    }
};

TEST_F(BattleshipsRenderTest, TheRoomAndEachBoardLookAsTheirWholePicturesDo) {
    wx::SceneManager::LoadSceneNow("Battleships");
    auto* c = wx::FindObject("Battleships")->GetComponent<Battleships::Controller>();
    Steps(90);
    // Both boards in sight, standing still: the child's small, the device's big.
    c->firstBoard->DuoFinishPlacement();
    c->secondBoard->gameObject()->SetActive(true);
    c->secondBoard->DuoFinishPlacement();
    Steps(60);
    const std::vector<uint32_t> shown = Screen();

    // The same boards drawn the plain way: the frame whole under the sea alone.
    struct Board {
        Battleships::Board* board;
        const char* frame;
    } boards[] = {{c->firstBoard.get(), "frame_own"}, {c->secondBoard.get(), "frame_device"}};
    const std::string assets = "games/battleships/assets/";
    for (const Board& b : boards) {
        wx::GameObject* go = b.board->gameObject();
        go->FindChild("Frame")->SetActive(false);
        wx::CreateSpriteObject("Whole", wx::Sprite::Load(assets + b.frame + ".svg"), go, {0, 0},
                               {7.5f, 7.5f}, 0);
        go->FindChild("PlayArea")->GetComponent<wx::SpriteRenderer>()->sprite =
            wx::Sprite::Load(assets + "sea.svg");
    }
    // And the room whole, of which the view shows the middle.
    auto* room = wx::FindObject("Background")->GetComponent<wx::SpriteRenderer>();
    room->sprite = wx::Sprite::Load(assets + "background.svg");
    room->size = {20, 8};
    const std::vector<uint32_t> plain = Screen();

    ASSERT_EQ(shown.size(), plain.size());
    // Edges may round a little apart where the two ways cut the pictures; nothing else differs.
    size_t apart = 0;
    int most = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        int d = 0;
        for (int shift : {16, 8, 0})
            d = std::max(d, std::abs(static_cast<int>((shown[i] >> shift) & 0xFF) -
                                     static_cast<int>((plain[i] >> shift) & 0xFF)));
        most = std::max(most, d);
        apart += d > 40;
    }
    EXPECT_LE(apart, 40u);
    EXPECT_LE(most, 90);
    // Above the boards only the room shows: there the cut room is the whole one, pixel for pixel.
    size_t roomApart = 0;
    const size_t above = static_cast<size_t>(wx::Screen::width()) * 50;
    for (size_t i = 0; i < above; ++i) roomApart += shown[i] != plain[i];
    EXPECT_EQ(roomApart, 0u);
}

}  // namespace
