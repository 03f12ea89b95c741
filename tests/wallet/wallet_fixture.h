/*
 * Gives the wallet tests a common starting point and clears it away afterwards. The managers keep
 * their state in static members, which would carry over from one test to the next, so SetUp and
 * TearDown both reset them. A derived fixture has to call WalletTest::SetUp before it builds its
 * own objects, and its tests can then read the save counter or the sound lists.
 */
#pragma once
// A clean runtime whose art comes from the source tree, with the profile saving into a fresh
// folder and the sound manager started without a device, so saves and sparkles can be counted.
#include <filesystem>
#include <string>

#include "core/manager_money.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/manager_user.h"
#include "core/wallet.h"
#include "platform/audio/audio_device.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/storage.h"
#include "tests/support/test_runtime.h"

namespace wallettest {

class WalletTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        wx::Resources::SetRoots({std::string(WHEELIX_SOURCE_DIR) + "/assets"});
        // Seed and test name together keep tests of one run in separate folders. Leftovers under
        // the same name are deleted before use.
        dataDir_ =
            std::filesystem::temp_directory_path() /
            ("wheelix-wallet-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        wx::Storage::SetPersistentDataPath(dataDir_.string());
        ManagerUser::ResetForTests();
        ManagerUser::OnDataSave.Add([this] { ++saves; });
        // The money tests rely on these two values: an empty account and a ceiling of 99.
        ManagerMoney::Money = 0;
        ManagerMoney::MaximumMoney = 99;
        Wallet::instance = nullptr;
        wx::AudioDevice::Init(wx::AudioMode::None);
        ManagerSound::MUTED = false;
        soundModel = ManagerSoundSource::CreateTemplate();
        ManagerSound::Init(soundModel, 1, 1, 1, 1);
    }
    void TearDown() override {
        // The runtime goes first; the static sound lists are emptied after it so that they keep no
        // entries from this test.
        RuntimeTest::TearDown();
        ManagerSound::Source = nullptr;
        ManagerSound::EffectsL.clear();
        for (auto& ch : ManagerSound::Channels) ch.clear();
        wx::AudioDevice::Shutdown();
        ManagerUser::ResetForTests();
        Wallet::instance = nullptr;
        std::filesystem::remove_all(dataDir_);
    }

    static wx::Camera* MakeCamera(wx::Vec2 at = {0, 0}) {
        wx::GameObject* go = wx::GameObject::Create("Main Camera");
        go->transform().localPosition = at;
        return go->AddComponent<wx::Camera>();
    }

    int saves = 0;
    wx::GameObject* soundModel = nullptr;

private:
    std::filesystem::path dataDir_;
};

}  // namespace wallettest
