#pragma once
// A clean runtime for the links: a fresh profile, the gate's scene registered, every address
// opened recorded instead of run, and the log kept for the lines the links write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/manager_scenes.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "links/catalogue_address.h"
#include "links/manager_ads.h"
#include "links/parental_control.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/ui/ui_layer.h"
#include "scenes/scenes.h"
#include "tests/support/test_runtime.h"

namespace linkstest {

class LinksTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Forget();
        // A proxy set in the environment must not carry the loopback requests away.
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        wx::Application::SetUrlOpenerForTests(
            [this](const std::string& u) { opened.push_back(u); });
        logId_ = wx::Debug::AddListener([this](const wx::LogLine& l) {
            log.push_back(l.text);
            logTimes.push_back(wx::Time::unscaledTime());
        });
        scenes::RegisterParentalControl();
        // A screen showing, as the program always has one: the gate merges into it.
        wx::SceneManager::Register("Screen", [](wx::Scene) {});
        ManagerScenes::Initialize();
        wx::SceneManager::LoadSceneNow("Screen");
        ASSERT_EQ(ManagerScenes::activeScene, "Screen");
        ManagerUser::DataLoad();
        ManagerUser::UserInfo.Language = "en";
    }
    void TearDown() override {
        wx::Debug::RemoveListener(logId_);
        RuntimeTest::TearDown();
        Forget();
    }
    static void Forget() {
        ManagerUser::ResetForTests();
        ManagerScenes::Reset();
        BackKey::ResetForTests();
        ParentalControl::ResetForTests();
        ManagerAds::ResetForTests();
        CatalogueAddress::SetOverride("");
        Transition::sceneToLoad = "Menu";
    }

    // Times (real clock) of every log line that is exactly `text`.
    std::vector<double> TimesOf(const std::string& text) const {
        std::vector<double> out;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == text) out.push_back(logTimes[i]);
        return out;
    }
    bool Logged(const std::string& text) const { return !TimesOf(text).empty(); }
    bool LoggedPart(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // A press and release in the middle of a UI object, as a finger would.
    bool Tap(wx::GameObject* go) {
        wx::Rect r;
        if (!go || !wx::UILayer::ScreenRect(go, r)) return false;
        wx::Input::OnPointer(wx::PointerAction::Down, r.center());
        Step();
        wx::Input::OnPointer(wx::PointerAction::Up, r.center());
        Step();
        return true;
    }

    // Frames until the gate is on screen.
    ParentalControl* WaitForGate() {
        StepUntil([] { return ParentalControl::Current() != nullptr; }, 30);
        return ParentalControl::Current();
    }

    std::vector<std::string> opened;
    std::vector<std::string> log;
    std::vector<double> logTimes;

private:
    int logId_ = 0;
};

}  // namespace linkstest
