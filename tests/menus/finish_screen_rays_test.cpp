// The finish screen's turning sunburst: turned by its own code, it shows the very pixels SDL's
// software renderer shows for the same picture turned by the same angle (where SDL copies the
// picture at its own size; at 899.9999 pixels SDL resamples it first, and there they differ).
#include "menus/finish_screen_rays.h"

#include <vector>

#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_runtime.h"

namespace {

class FinishScreenRaysTest : public wxtest::RenderTest {
protected:
    // The screen after the sunburst has held `degrees` for a while (the picture cache settles on
    // its exact raster), drawn by an Image or by the rays.
    std::vector<uint32_t> Shown(bool rays, float degrees, float alpha) {
        wx::GameObject* root = wx::GameObject::Create("Canvas");
        root->AddComponent<wx::Canvas>();
        wx::GameObject* go = wx::GameObject::Create("Rays", root);
        go->AddComponent<wx::RectTransform>()->Set({0.5f, 0.5f}, {0, 6}, {900, 900});
        go->transform().localRotation = degrees;
        wx::Image* image =
            rays ? go->AddComponent<Menu::FinishScreenRays>() : go->AddComponent<wx::Image>();
        image->sprite = wx::Sprite::Load("ui/overlays/rays.svg");
        image->preserveAspect = true;
        image->color.a = alpha;
        for (int i = 0; i < 20; ++i) {
            Step();
            Render();
        }
        std::vector<uint32_t> px(1334u * 750u);
        SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                             1334 * 4);
        wx::Destroy(root);
        Step();
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }
};

TEST_F(FinishScreenRaysTest, ATurnShowsThePixelsOfSdlsOwnTurn) {
    struct Case {
        float degrees, alpha;
    } cases[] = {{-12, 1}, {45, 1}, {-100.5f, 0.6f}, {200, 1}, {300, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        std::vector<uint32_t> sdl = Shown(false, c.degrees, c.alpha);
        std::vector<uint32_t> own = Shown(true, c.degrees, c.alpha);
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < sdl.size(); ++i)
            if (sdl[i] != own[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % 1334 << "," << first / 1334;
        EXPECT_NE(sdl[375u * 1334u + 667u], 0u) << "nothing was drawn";
    }
}

}  // namespace
