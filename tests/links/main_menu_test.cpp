// The main menu's more-apps corner drawn for real: the button hidden without a catalogue, and,
// with one served on the loopback, the banner over the menu once the advert gate lets it.
// WHEELIX_LINKS_SHOTS=DIR keeps the frames as pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "links/more_apps_button.h"
#include "links_fixture.h"
#include "platform/http/web_client.h"
#include "platform/sdl/graphics.h"
#include "tests/http/loopback_http_server.h"

namespace linkstest {
namespace {

// Makes a one-colour PNG in memory. The buffer of 1 MiB has to hold the whole file, which is ample
// for the flat pictures used here. The 0 passed to the save call keeps the stream open, so that
// its position can then tell how many bytes were written and the rest be cut off.
std::string Png(int w, int h, uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255));
    std::string buf(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

class MainMenuTest : public LinksTest {
protected:
    // The base class resets all shared state first; the menu scene is registered after that, next
    // to the screens the base has registered.
    void SetUp() override {
        LinksTest::SetUp();
        wx::GraphicsConfig cfg;
        cfg.headless = true;
        graphics = std::make_unique<wx::Graphics>();
        ASSERT_TRUE(graphics->Init(cfg));
        scenes::RegisterMenu();
    }
    void TearDown() override {
        // Downloads are stopped before the runtime they report to goes down, and the renderer is
        // released last.
        wx::WebClient::AbortAll();
        LinksTest::TearDown();
        graphics.reset();
    }
    void Render() { wx::Engine::Render(*graphics); }
    // Sees only what the last Render drew, so a change needs Step and Render before it can be
    // read.
    uint32_t PixelAt(int x, int y) {
        uint32_t px = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(graphics->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("WHEELIX_LINKS_SHOTS");
        // Unset and empty both mean that no pictures are kept.
        if (!dir || !*dir) return;
        // The surface has the size of the whole 1334 x 750 screen, since the read below copies the
        // full frame into it.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1334, 750, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                             s->pitch);
        IMG_SavePNG(s, (std::string(dir) + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
    // Returns the component on the scene's MoreApps object, or null if the object or the component
    // is missing. The button that shows and hides is a child of that object, so the component can
    // be found while the button is inactive.
    MoreAppsButton* LoadMenu() {
        wx::SceneManager::LoadSceneNow("Menu");
        Step();
        wx::GameObject* go = wx::FindObject("MoreApps");
        return go ? go->GetComponent<MoreAppsButton>() : nullptr;
    }
    std::unique_ptr<wx::Graphics> graphics;
};

TEST_F(MainMenuTest, WithoutACatalogueTheCornerStaysEmpty) {
    MoreAppsButton* more = LoadMenu();
    ASSERT_NE(more, nullptr);
    // Frames enough for the menu to start a download if it were going to; the count of running
    // downloads at the end has to be zero.
    Steps(30);
    EXPECT_FALSE(more->configured());
    EXPECT_FALSE(wx::FindObject("MoreApps/MoreAppsButton")->activeSelf());
    // Opening the menu is a second occasion on which the button could appear, so the corner is
    // checked again after it.
    ManagerAds::OpenMenu();
    EXPECT_FALSE(wx::FindObject("MoreApps/MoreAppsButton")->activeSelf());
    EXPECT_EQ(wx::WebClient::runningCount(), 0u);

    // The menu again: the first advert manager stays and takes the new menu's corner.
    ManagerAds* first = ManagerAds::instance.get();
    ASSERT_NE(first, nullptr);
    MoreAppsButton* again = LoadMenu();
    Steps(3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ManagerAds::instance.get(), first);
    EXPECT_EQ(first->moreApps.get(), again);
}

TEST_F(MainMenuTest, TheBannerCoversTheMenuOnlyOnceTheWaitingTimeHasPassed) {
    wxtest::LoopbackHttpServer server;
    // The feeds hold full picture addresses, so the server's own base address is written into
    // them.
    const std::string b = server.Url("");
    server.Route("/cat/moreapps_button.xml",
                 {200, "<moreapps><app id=\"one\" imagesrc=\"" + b + "/one.png\"/></moreapps>"});
    server.Route("/one.png", {200, Png(64, 64, 0x3fc1b0)});
    server.Route("/cat/moreapps_panel.xml",
                 {200,
                  "<moreapps><app id=\"farm\"><googleplayurl>https://play.example/farm"
                  "</googleplayurl><applestoreurl/><appbundleid>com.maker.farm</appbundleid>"
                  "<icon active=\"1\">" +
                      b + "/one.png</icon><banner active=\"1\">" + b +
                      "/banner.png</banner><title><translation lang=\"en\">Farm"
                      "</translation></title></app></moreapps>"});
    // Magenta differs from the icons' colour, so the pixel at the screen's centre tells the banner
    // from everything else.
    server.Route("/banner.png", {200, Png(1000, 400, 0xff00ff)});
    // Address and switches are set before the menu loads, so its objects find them from their
    // first frame.
    CatalogueAddress::SetOverride(server.Url("/cat"));
    ManagerUser::UserInfo.Advertisment = true;
    ManagerAds::crossPromotionEnabled = true;
    MoreAppsButton* more = LoadMenu();
    ASSERT_NE(more, nullptr);
    ManagerAds* ads = ManagerAds::instance.get();
    ASSERT_NE(ads, nullptr);
    // The short sleep gives the server real time to answer between frames. The loop is bounded, so
    // a banner that never arrives fails the assertion below instead of hanging the test.
    for (int i = 0; i < 3000 && !more->bannerApp; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_TRUE(more->bannerApp);
    // The early check below means something only if the waiting time is still running once the
    // banner is ready.
    ASSERT_LT(wx::Time::unscaledTime(), ads->interstitialTime);

    // The banner is already downloaded here, so only the waiting time can hold it back; the button
    // shows regardless.
    ManagerAds::OpenMenu();
    Step();
    Render();
    EXPECT_NE(PixelAt(667, 375), 0xff00ffu) << "too early";
    EXPECT_TRUE(wx::FindObject("MoreApps/MoreAppsButton")->activeSelf());
    Shot("menu_button.png");

    StepUntil([] { return ManagerAds::interstitialTimeOut; }, 60 * 200, 1.0 / 10);
    ASSERT_GE(wx::Time::unscaledTime(), ads->interstitialTime);
    // The menu is opened a second time because the first opening came too early; the banner is
    // expected from this call.
    ManagerAds::OpenMenu();
    Step();
    Render();
    EXPECT_EQ(PixelAt(667, 375), 0xff00ffu) << "the banner covers the middle of the screen";
    Shot("menu_banner.png");
    // Closing must uncover the menu again, which the centre pixel shows once a new frame is drawn.
    more->CloseBanner();
    Step();
    Render();
    EXPECT_NE(PixelAt(667, 375), 0xff00ffu);
}

}  // namespace
}  // namespace linkstest
