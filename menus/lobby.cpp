#include "menus/lobby.h"

#include "core/back_key.h"
#include "core/child_lock.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "links/parental_control.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"

void Lobby::Start() {
    ManagerSound::PlayBackground(BackgroundClip);
    ManagerSound::PlayNarration(LocutionClip);
    if (wx::SkeletonGraphic* t = titleSpine.get()) {
        t->animationState().SetAnimation(0, "start", false);
        t->animationState().AddAnimation(0, "idle", true, 0);
    }
}

void Lobby::Update() {
    if (wx::Input::GetKeyDown(wx::Key::Escape) && !BackKey::CloseTopmost()) {
        auto quit = [] {
            wx::Debug::Log("####### Application quit. Bye!");
            wx::Application::Quit();
        };
        // A child at the keyboard does not close the program; a parent answers the gate.
        if (ChildLock::On())
            ParentalControl::Open(quit);
        else
            quit();
    }
}

void Lobby::PlayCallback() {
    wx::Vec2 screen = wx::Input::mousePosition();
    wx::Camera* camera = wx::Camera::main();
    // Without a main camera the raw screen position stands in for the world position.
    wx::Vec2 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
    // The camera's depth plays no part: the stars start on the plane of the screen.
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42, world, true);
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->scorePointsSound);
    Transition::Load("Menu");
}
