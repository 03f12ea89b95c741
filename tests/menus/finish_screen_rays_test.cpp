// The finish screen's turning sunburst, drawn as rays at each angle, shows the scene's art as SDL's
// software renderer shows it turned by the same angle: the rays in the same places, as wide, in
// the same colour and fade; only the soft edges' rounding differs.
#include "menus/finish_screen_rays.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Where a circle about the rays' centre goes into and out of a ray, in degrees (y down).
std::vector<double> Edges(const std::vector<uint32_t>& px, double radius) {
    // Half the green a ray has there, over the black.
    const int half = static_cast<int>(0xc9 * 0.95 * (1 - radius / 450) / 2);
    auto on = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        const int x = static_cast<int>(std::floor(667 + radius * std::cos(a)));
        const int y = static_cast<int>(std::floor(369 + radius * std::sin(a)));
        return static_cast<int>((px[y * 1334u + x] >> 8) & 0xff) > half;
    };
    // From a start between the tenths of a degree, once round.
    std::vector<double> out;
    bool was = on(0.05);
    for (int step = 1; step <= 3600; ++step) {
        const bool now = on(0.05 + step * 0.1);
        if (now != was) out.push_back(0.05 + step * 0.1);
        was = now;
    }
    return out;
}

TEST_F(FinishScreenRaysTest, ATurnShowsTheArtAsSdlTurnsIt) {
    struct Case {
        float degrees, alpha;
    } cases[] = {{-12, 1}, {45, 1}, {-100.5f, 0.6f}, {200, 1}, {300, 0.6f}, {7.3f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const std::vector<uint32_t> sdl = Shown(false, c.degrees, c.alpha);
        const std::vector<uint32_t> own = Shown(true, c.degrees, c.alpha);
        // The rays' sides, near the centre, midway and near the rim, within a few pixels (the
        // art's own rounding moves them by up to three).
        for (double radius : {60.0, 200.0, 330.0}) {
            SCOPED_TRACE(radius);
            const std::vector<double> want = Edges(sdl, radius), got = Edges(own, radius);
            ASSERT_EQ(got.size(), want.size());
            EXPECT_GE(want.size(), 32u);  // all sixteen rays, whatever the turn
            // Each side has its match: the nearest one of the other drawing, round the circle.
            for (double w : want) {
                double nearest = 360;
                for (double g : got)
                    nearest = std::min(nearest, 180 - std::fabs(std::fabs(g - w) - 180));
                EXPECT_LE(nearest, 180 / M_PI * 3.5 / radius) << "the side at " << w;
            }
        }
        // Colour and fade: the light of all the rays together, and few pixels far off.
        double light[2] = {0, 0};
        size_t far = 0;
        for (size_t i = 0; i < sdl.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((sdl[i] >> shift) & 0xff);
                const int b = static_cast<int>((own[i] >> shift) & 0xff);
                light[0] += a;
                light[1] += b;
                most = std::max(most, std::abs(a - b));
            }
            if (most > 24) ++far;
        }
        EXPECT_NEAR(light[1] / light[0], 1.0, 0.02);
        EXPECT_LT(far, sdl.size() / 50);
    }
}

}  // namespace
