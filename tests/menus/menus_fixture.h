/*
 * Gives the menu tests a fresh start and undoes it afterwards. SetUp clears the menus' static
 * state and points storage at an empty folder before the engine starts; TearDown clears both again
 * once the runtime is down. A test then calls what it needs: StartMain for the sound side,
 * BuildMenu for a scene whose loader creates the menu and stores it in the pointer that ItemAt and
 * SectionColour read, so BuildMenu has to come before those two.
 */
#pragma once
// A clean runtime with the menus' process-wide state forgotten, a throwaway data folder for the
// player preferences, and the main menu built the way its scene lays it out (five items on a
// circle, the four zones, the seventeen tower sections).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_sound_source.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "menus/character_menu.h"
#include "menus/circular_menu.h"
#include "menus/circular_menu_item.h"
#include "platform/audio/audio_device.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/prefs.h"
#include "platform/renderer.h"
#include "platform/storage.h"
#include "tests/support/sound_probe.h"
#include "tests/support/test_runtime.h"

namespace menustest {

class MenusTest : public wxtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests in one process share the name, hence the removal before the folder is made.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("wheelix-menus-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        wx::Storage::SetPersistentDataPath(dataDir_.string());
        // Comes after the path is set, so that the reload looks in the new folder.
        wx::PlayerPrefs::Reload();
        Forget();
        wx::Engine::Init();
    }
    // The base goes first, so whatever its teardown still writes into the statics or the folder is
    // wiped by the lines after it.
    void TearDown() override {
        RuntimeTest::TearDown();
        Forget();
        std::filesystem::remove_all(dataDir_);
        // Undone just for tests that called StartMain, since the others did not open the audio
        // device through this fixture.
        if (soundStarted_) {
            ManagerSound::Source = nullptr;
            ManagerSound::Narrations.clear();
            ManagerSound::MUTED = false;
            wx::AudioDevice::Shutdown();
        }
    }
    // Statics outlive a test, so this runs on both sides of one: before, against what other code
    // in the process left behind, and after, so that nothing carries over. A new static in the
    // menus that affects behaviour needs a line here.
    static void Forget() {
        ManagerScenes::Reset();
        ManagerUser::ResetForTests();
        Transition::sceneToLoad = "Menu";
        Menu::CircularMenu::selectedItem = 0;
        Menu::CircularMenu::playMusic = false;
        Menu::CircularMenu::dontOpenAfterMovement = false;
        Menu::CharacterMenu::_characterToOpen = -1;
        Menu::CharacterMenu::introNarrations = {};
        Menu::CharacterMenu::playMusic = false;
        Singleton<Main>::Quitting(false);
        Wallet::instance = nullptr;
    }

    // The program's start as far as the menus need it: Main with its shared clicks and score
    // sound, the sound manager (no device) and the profile, so a test hears what they play.
    void StartMain() {
        // Raised before the device opens, so TearDown still shuts it down if a later step here
        // throws.
        soundStarted_ = true;
        wx::AudioDevice::Init(wx::AudioMode::None);
        ManagerSound::MUTED = false;
        // An empty scene stands under this name for Main to load; one that is already registered
        // is kept.
        if (!wx::SceneManager::Exists("Desplegable"))
            wx::SceneManager::Register("Desplegable", [](wx::Scene) {});
        wx::SceneManager::Register("BootUnderTest", [](wx::Scene) {
            wx::GameObject* go = wx::GameObject::Create("Main");
            auto* m = go->AddComponent<Main>();
            m->SoundSource = ManagerSoundSource::CreateTemplate(go);
            m->scorePointsSound = soundprobe::Silent("score");
            m->clickButtonMenu = soundprobe::Silent("click");
        });
        // The load creates Main and fills in its fields first; the three frames after it run with
        // those fields set.
        wx::SceneManager::LoadSceneNow("BootUnderTest");
        Steps(3);
        // The side menu it laid in is not what the tests count among the loads.
        ManagerScenes::Reset();
    }

    // Serves both as the items' radius and, negated, as their starting z, so an item at x 0 and z
    // -4 lies on the circle and not inside it.
    static constexpr float kRadius = 4;

    // The main menu in a scene of its own, started.
    Menu::CircularMenu* BuildMenu() {
        // The loader captures this fixture, so the scene must not be loaded after the test has
        // ended. Build sets the menu pointer during the load, and the Step gives the new
        // components a frame before the caller looks at them.
        wx::SceneManager::Register("MenuUnderTest", [this](wx::Scene) { Build(); });
        wx::SceneManager::LoadSceneNow("MenuUnderTest");
        Step();
        return menu;
    }

    void Build() {
        wx::GameObject::Create("Main Camera")->AddComponent<wx::Camera>();
        wx::GameObject* pivot = wx::GameObject::Create("Items");
        std::vector<wx::Ref<wx::GameObject>> items;
        for (int k = 0; k < 5; ++k) {
            wx::GameObject* item = wx::GameObject::Create("Item" + std::to_string(k), pivot);
            auto* ci = item->AddComponent<Menu::CircularMenuItem>();
            ci->id = k;
            ci->radius = kRadius;
            // All five start at the same point, (0, -1, -4), and are told apart by id alone; Build
            // does not spread them round the circle itself.
            ci->Place({0, -1, -kRadius});
            items.push_back(item);
        }
        std::vector<wx::Ref<wx::GameObject>> sections;
        // The count comes from the menu's own constant, so the fixture follows if the number of
        // sections changes.
        for (int i = 0; i < Menu::CircularMenu::kSections; ++i) {
            wx::GameObject* s = wx::GameObject::Create("Section" + std::to_string(i));
            s->AddComponent<wx::SpriteRenderer>();
            sections.push_back(s);
        }
        // Makes a zone with no parent, its position already set; the callers below then hang it
        // under a panel or the tower. The centre zone stays without a parent and is kept for the
        // tests.
        auto zone = [](const char* name, int id, wx::Vec2 at, wx::Vec2 size) {
            wx::GameObject* z = wx::GameObject::Create(name);
            z->transform().localPosition = at;
            z->AddComponent<Menu::ClickZone>()->id = id;
            z->AddComponent<wx::BoxCollider2D>()->size = size;
            return z;
        };
        centre = zone("ZoneCentre", 0, {0, -2.5f}, {4, 2});
        wx::GameObject* bottom = wx::GameObject::Create("PanelBottom");
        zone("ZoneBack", 1, {-5, 0}, {2, 2})->transform().SetParent(&bottom->transform());
        zone("ZoneForward", 2, {5, 0}, {2, 2})->transform().SetParent(&bottom->transform());
        wx::GameObject* tower = wx::GameObject::Create("Tower");
        tower->transform().localPosition = {0, 1};
        zone("ZoneTower", 3, {0, 1}, {2, 2})->transform().SetParent(&tower->transform());

        wx::GameObject* host = wx::GameObject::Create("CircularMenu");
        menu = host->AddComponent<Menu::CircularMenu>();
        menu->menuItems = items;
        menu->itemsParent = pivot;
        menu->finalButtonSections = sections;
        menu->towerAnimatedLight = wx::GameObject::Create("AnimatedLight");
        menu->towerStaticLight = wx::GameObject::Create("StaticLight");
        menu->tintScreen = wx::GameObject::Create("Tint");
        menu->panelBottom = bottom;
        menu->towerButton = tower;
        menu->towerFinalPosition = {0, 2};
        menu->scrollSensitivity = 0.1f;
        menu->dragThreshold = 5;
        menu->autoScrollSpeed = 300;
        // A flat curve gives 1 throughout, so it adds no easing that a test would have to reckon
        // with.
        menu->speedCurve = wx::AnimationCurve::Constant(1);
    }

    // Needs BuildMenu to have run, and k from 0 to 4.
    Menu::CircularMenuItem* ItemAt(int k) const {
        return menu->menuItems[k]->GetComponent<Menu::CircularMenuItem>();
    }
    wx::Color SectionColour(int i) const {
        return menu->finalButtonSections[i]->GetComponent<wx::SpriteRenderer>()->color;
    }

public:
    // World point to the pointer's screen pixels (y-up), through the test camera.
    static wx::Vec2 Screen(wx::Vec2 world) { return wx::Camera::main()->WorldToScreenPoint(world); }

protected:
    // Both are null until Build runs. They point at objects of the scene and do not own them.
    Menu::CircularMenu* menu = nullptr;
    wx::GameObject* centre = nullptr;

private:
    std::filesystem::path dataDir_;
    bool soundStarted_ = false;
};

}  // namespace menustest
