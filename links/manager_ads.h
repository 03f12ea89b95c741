#pragma once
// The gate through which a screen may show something between screens (when the main menu opens,
// before a game loads): the cross-promotion banner, or an advert of a mediation SDK. Adverts are
// off in this program: the profile's flag is cleared at start-up, the SDK calls answer that
// nothing is ready, and with the flag clear opening the menu only shows the more-apps button
// and loading a game loads it at once.
#include <functional>
#include <string>

#include "platform/object.h"

class MoreAppsButton;

class ManagerAds : public wx::Component {
public:
    static inline wx::Ref<ManagerAds> instance;
    static inline const std::string PLACEMENT_MENU = "main_menu";
    static inline const std::string PLACEMENT_BEFORE_GAME = "before_game";

    float interstitialTime = 120;
    static inline bool interstitialTimeOut = false;
    static inline bool crossPromotionEnabled = false;
    static inline float crossPromotionProb = 0;
    wx::Ref<MoreAppsButton> moreApps;
    static inline std::function<void()> adCallback;
    std::string AndroidAppodealAppKey, iOSAppodealAppKey;

    static void OpenMenu();
    static void LoadGame(const std::string& sceneName);
    static void ShowCrossPromotion();
    static void moreAppsButtonActive(bool b);
    static bool IsInterstitialReady() { return false; }
    static bool ShowInterstitial(const std::string& placement);
    static bool IsRewardedVideoReady() { return false; }
    static bool ShowRewardedVideo() { return false; }
    void GetReward() {}

    void onInterstitialLoaded(bool isPrecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onInterstitialClicked();
    void onInterstitialExpired();
    void onInterstitialShowFailed();
    void onRewardedVideoLoaded(bool precache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShown();
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoFinished(double amount, const std::string& name);
    void onRewardedVideoExpired();
    void onRewardedVideoClicked();
    void onRewardedVideoShowFailed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(wx::Inspector& ins) const override;

    static void ResetForTests();

private:
    wx::Routine WaitingTimer();
    // Whether an interruption is showing, whose close the caller waits for; logs the decision.
    static bool Decide();
    static bool BannerShowing();
    bool duplicate_ = false;
};
