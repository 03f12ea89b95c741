/*
 * Decides whether a banner comes between screens, and holds back a game's load while one is up.
 * WaitingTimer opens the gate after a quiet period, Decide checks it and may show the banner, and
 * ShowCrossPromotion starts the period again. LoadGame keeps its work in adCallback: it runs at
 * once when nothing shows, otherwise when onInterstitialClosed is called. The gate and the
 * callback are static, while the button and banner are reached through the one registered
 * instance.
 */
#include "links/manager_ads.h"

#include "core/manager_user.h"
#include "core/transition.h"
#include "links/more_apps_button.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/random.h"

using wx::Debug;

void ManagerAds::Awake() {
    Debug::Log("ManagerAds: pre awake");
    // The first manager stays registered. A later one marks itself, so that its Start does nothing
    // should it still run before the object goes.
    if (instance) {
        duplicate_ = true;
        wx::Destroy(gameObject());
        return;
    }
    instance = this;
    Debug::Log("ManagerAds: post awake");
}

void ManagerAds::Start() {
    if (duplicate_) return;
    Debug::Log("ManagerAds: pre start");
    StartRoutine(WaitingTimer());
    Debug::Log("Init Appodeal end");
    Debug::Log("ManagerAds: post start");
}

void ManagerAds::OnDestroy() {
    // A duplicate going away must not clear the first one's registration.
    if (instance.get() == this) instance = nullptr;
}

wx::Routine ManagerAds::WaitingTimer() {
    interstitialTimeOut = false;
    // Game time, as the frames count it; nothing runs until it is over.
    co_await wx::Seconds{interstitialTime};
    interstitialTimeOut = true;
    Debug::LogWarning("Interstitial READY!");
}

bool ManagerAds::Decide() {
    if (!ManagerUser::UserInfo.Advertisment || !interstitialTimeOut) {
        Debug::Log("ADTEST: F");
        return false;
    }
    Debug::Log("ADTEST: A");
    // The draw only picks which letter is logged; the banner is asked for either way.
    const float r = wx::Random::value() * 100;
    Debug::Log("ADTEST r=" + std::to_string(r));
    if (crossPromotionEnabled) {
        Debug::Log(r < crossPromotionProb ? "ADTEST: B" : "ADTEST: D");
        ShowCrossPromotion();
        // A banner not known yet shows nothing: a load waiting for its close would never come.
        return BannerShowing();
    }
    // No advert can show while adverts are off: nothing to wait for.
    Debug::Log("ADTEST: E");
    return false;
}

bool ManagerAds::BannerShowing() {
    if (!instance || !instance->moreApps) return false;
    const wx::Ref<wx::GameObject>& banner = instance->moreApps->bannerObject;
    return banner && banner->activeSelf();
}

void ManagerAds::OpenMenu() {
    Debug::LogWarning("ManagerAds: Open menu");
    moreAppsButtonActive(true);
    // The answer is dropped, since opening the menu holds no work back.
    Decide();
}

void ManagerAds::LoadGame(const std::string& sceneName) {
    Debug::Log("LoadGame: " + sceneName);
    // The name is copied into the callback, which can run long after this call returns. A newer
    // load replaces a callback still waiting, so only the last game chosen is loaded.
    adCallback = [sceneName] {
        Debug::Log("Loading: " + sceneName);
        Transition::Load(sceneName);
        ManagerUser::DataSave();
    };
    moreAppsButtonActive(false);
    // A banner already up (shown for an earlier load): this load takes the earlier one's place
    // and waits for the same close.
    if (BannerShowing()) return;
    if (!Decide()) {
        // Moved out and cleared before the call, so a later close cannot run it again and a
        // callback set during the call is not wiped.
        auto action = std::move(adCallback);
        adCallback = nullptr;
        action();
    }
}

void ManagerAds::ShowCrossPromotion() {
    Debug::Log("SHOW CROSS PROMOTION");
    if (!instance) return;
    if (instance->moreApps) instance->moreApps->ShowBanner();
    // Closes the gate for another interstitialTime, 120 s by default, even when there is no button
    // to show a banner.
    instance->StartRoutine(instance->WaitingTimer());
}

void ManagerAds::moreAppsButtonActive(bool b) {
    if (!instance || !instance->moreApps) return;
    MoreAppsButton* m = instance->moreApps.get();
    // Without a catalogue, or before its first app, there is nothing behind the button.
    if (b && !m->hasEntries()) return;
    // Only the first child is switched; the button's own object stays as it is.
    if (m->gameObject()->transform().childCount() > 0)
        m->gameObject()->transform().GetChildObject(0)->SetActive(b);
}

bool ManagerAds::ShowInterstitial(const std::string&) {
    return false;
}

void ManagerAds::onInterstitialLoaded(bool) {
    Debug::Log("Interstitial loaded");
}
void ManagerAds::onInterstitialFailedToLoad() {
    Debug::Log("Interstitial failed");
}
void ManagerAds::onInterstitialShown() {
    Debug::Log("Interstitial opened");
}
void ManagerAds::onInterstitialClosed() {
    Debug::Log("Interstitial closed");
    // With no load waiting, a close is only logged.
    if (adCallback) {
        auto action = std::move(adCallback);
        adCallback = nullptr;
        action();
    }
}
void ManagerAds::onInterstitialClicked() {
    Debug::Log("Interstitial clicked");
}
void ManagerAds::onInterstitialExpired() {
    Debug::Log("Interstitial expired");
}
void ManagerAds::onInterstitialShowFailed() {
    Debug::LogWarning("Interstitial show failed");
}
void ManagerAds::onRewardedVideoLoaded(bool) {
    Debug::Log("Video loaded");
}
void ManagerAds::onRewardedVideoFailedToLoad() {
    Debug::Log("Video failed");
}
void ManagerAds::onRewardedVideoShown() {
    Debug::Log("Video shown");
}
void ManagerAds::onRewardedVideoClosed(bool finished) {
    Debug::Log(std::string("Video closed, finished: ") + (finished ? "True" : "False"));
}
void ManagerAds::onRewardedVideoFinished(double, const std::string&) {
    Debug::Log("Rewarded video finished");
}
void ManagerAds::onRewardedVideoExpired() {
    Debug::Log("Rewarded video expired");
}
void ManagerAds::onRewardedVideoClicked() {
    Debug::Log("Rewarded video clicked");
}
void ManagerAds::onRewardedVideoShowFailed() {
    Debug::LogWarning("Rewarded video show failed");
}

void ManagerAds::Inspect(wx::Inspector& ins) const {
    ins.Field("interstitialTime", interstitialTime);
    ins.Field("interstitialTimeOut", interstitialTimeOut);
}

void ManagerAds::ResetForTests() {
    // Statics outlive a test's scene, so they go back to their starting values here.
    instance = nullptr;
    interstitialTimeOut = false;
    crossPromotionEnabled = false;
    crossPromotionProb = 0;
    adCallback = nullptr;
}
