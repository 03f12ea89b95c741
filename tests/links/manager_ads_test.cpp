// The advert manager with adverts off, and with the profile's flag set by a test: what opening
// the menu and loading a game do, the waiting time before a banner, and the pending load.
#include <filesystem>

#include "core/main.h"
#include "links/more_apps_button.h"
#include "links_fixture.h"
#include "platform/storage.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace linkstest {
namespace {

class AdsTest : public LinksTest {
protected:
    void SetUp() override {
        LinksTest::SetUp();
        scenes::RegisterTransition();
        // A manager with a more-apps component that already knows one banner.
        wx::GameObject* root = wx::GameObject::Create("MoreApps");
        more = root->AddComponent<MoreAppsButton>();
        more->uriButton = "http://127.0.0.1:9/never-asked.xml";
        wx::GameObject* button = wx::GameObject::Create("MoreAppsButton", root);
        button->SetActive(false);
        wx::GameObject* banner = wx::GameObject::Create("Banner", root);
        more->bannerObject = banner;
        auto app = std::make_shared<PanelApp>();
        app->id = "farm";
        app->googleplayurl = "https://play.example/farm";
        app->iconActive = true;
        app->banner = wx::Sprite::FromSvg("farm_banner", "<svg width='4' height='4'/>");
        banner->SetActive(false);
        ads = root->AddComponent<ManagerAds>();
        ads->moreApps = more;
        ads->interstitialTime = 30;
        // Held back from starting: the test sets the catalogue itself.
        more->SetEnabled(false);
        Step();
        bannerApp_ = app;
    }
    wx::GameObject* Button() const { return more->gameObject()->transform().GetChildObject(0); }
    void KnowBanner() {
        more->appsPanel = {bannerApp_};
        more->bannerActiveIndexes = {0};
        more->bannerApp = bannerApp_;
    }
    bool Saved() const { return wx::Storage::Exists(ManagerUser::SavePath()); }

    MoreAppsButton* more = nullptr;
    ManagerAds* ads = nullptr;
    std::shared_ptr<PanelApp> bannerApp_;
};

TEST_F(AdsTest, WithAdvertsOffTheMenuOnlyShowsTheButtonAndAGameLoadsAtOnce) {
    ASSERT_FALSE(Main::ads_enabled);
    ManagerUser::UserInfo.Advertisment = false;  // as the start-up leaves it
    KnowBanner();
    EXPECT_TRUE(Logged("ManagerAds: post start"));
    Steps(40 * 60);  // long past the waiting time
    EXPECT_TRUE(ManagerAds::interstitialTimeOut);

    ManagerAds::OpenMenu();
    EXPECT_TRUE(Button()->activeSelf());
    EXPECT_TRUE(Logged("ADTEST: F"));
    EXPECT_FALSE(more->bannerObject->activeSelf());

    std::filesystem::remove(ManagerUser::SavePath());
    ASSERT_FALSE(Saved());
    ManagerAds::LoadGame("Memory");
    // Within the call: the curtain is on its way to the game and the profile is saved.
    EXPECT_EQ(Transition::sceneToLoad, "Memory");
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(Logged("Loading: Memory"));
    EXPECT_FALSE(ManagerAds::adCallback);
    EXPECT_FALSE(Button()->activeSelf());
    EXPECT_FALSE(more->bannerObject->activeSelf());
    EXPECT_FALSE(LoggedPart("SHOW CROSS PROMOTION"));
}

TEST_F(AdsTest, WithTheFlagSetTheBannerWaitsForTheIntervalAndHoldsTheLastLoadRequested) {
    ManagerUser::UserInfo.Advertisment = true;
    ManagerAds::crossPromotionEnabled = true;
    ManagerAds::crossPromotionProb = 50;
    KnowBanner();
    // Before the waiting time: nothing interrupts.
    Steps(29 * 60);
    ManagerAds::OpenMenu();
    EXPECT_FALSE(more->bannerObject->activeSelf());
    EXPECT_TRUE(Logged("ADTEST: F"));
    Steps(60 + 2);
    EXPECT_TRUE(Logged("Interstitial READY!"));
    ManagerAds::OpenMenu();
    EXPECT_TRUE(more->bannerObject->activeSelf());
    EXPECT_TRUE(Logged("ADTEST: B") || Logged("ADTEST: D"));
    EXPECT_FALSE(ManagerAds::interstitialTimeOut) << "the waiting starts again";
    more->CloseBanner();

    // The next banner waits the whole interval again; a load meanwhile goes at once.
    Steps(10 * 60);
    ManagerAds::LoadGame("Memory");
    EXPECT_EQ(Transition::sceneToLoad, "Memory");
    Transition::sceneToLoad = "Menu";
    Steps(21 * 60);
    ASSERT_TRUE(ManagerAds::interstitialTimeOut);
    log.clear();

    // A banner before the game: the load waits for its close; a second request replaces it.
    ManagerAds::LoadGame("Memory");
    EXPECT_TRUE(more->bannerObject->activeSelf());
    EXPECT_EQ(Transition::sceneToLoad, "Menu") << "not yet";
    ManagerAds::LoadGame("Flow");
    EXPECT_EQ(Transition::sceneToLoad, "Menu");
    more->CloseBanner();
    EXPECT_EQ(Transition::sceneToLoad, "Flow");
    EXPECT_TRUE(Logged("CrossPromotion closed"));
    EXPECT_FALSE(Logged("Loading: Memory"));
    EXPECT_FALSE(ManagerAds::adCallback);
}

TEST_F(AdsTest, ALoadIsNeverLeftWaitingForABannerThatCannotShow) {
    ManagerUser::UserInfo.Advertisment = true;
    Steps(31 * 60);
    struct Case {
        const char* name;
        bool crossPromotion;
        const char* line;
    };
    for (const Case& c : {Case{"cross-promotion off", false, "ADTEST: E"},
                          Case{"no banner known yet", true, "Banner app was null"}}) {
        SCOPED_TRACE(c.name);
        ManagerAds::crossPromotionEnabled = c.crossPromotion;
        ManagerAds::interstitialTimeOut = true;
        Transition::sceneToLoad = "Menu";
        ManagerAds::LoadGame("Memory");
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(Transition::sceneToLoad, "Memory");
        EXPECT_FALSE(ManagerAds::adCallback);
    }
}

TEST_F(AdsTest, ASecondManagerRemovesItselfAndTheAdvertCallsShowNothing) {
    wx::GameObject* other = wx::GameObject::Create("OtherAds");
    other->AddComponent<ManagerAds>();
    Step();
    EXPECT_EQ(ManagerAds::instance.get(), ads);
    EXPECT_EQ(wx::FindObject("OtherAds"), nullptr);
    EXPECT_FALSE(ManagerAds::IsInterstitialReady());
    EXPECT_FALSE(ManagerAds::ShowInterstitial(ManagerAds::PLACEMENT_MENU));
    EXPECT_FALSE(ManagerAds::IsRewardedVideoReady());
    EXPECT_FALSE(ManagerAds::ShowRewardedVideo());
    ads->onRewardedVideoClosed(true);
    EXPECT_TRUE(Logged("Video closed, finished: True"));
    // The close of an interstitial runs what waited, once.
    int runs = 0;
    ManagerAds::adCallback = [&] { ++runs; };
    ads->onInterstitialClosed();
    ads->onInterstitialClosed();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace linkstest
