/*
 * Starts the music and the spoken question, then waits for one of two exits: a tap on a picture,
 * which loads the menu, or the back key, which loads the lobby. Both exits share chosen_, so
 * whichever comes first shuts out the other while the next scene loads.
 */
#include "menus/children_chooser.h"

#include <string>

#include "core/back_key.h"
#include "core/children.h"
#include "core/manager_sound.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"

namespace Menu {

void ChildrenChooser::Start() {
    ManagerSound::PlayBackground(BackgroundClip);
    ManagerSound::PlayNarration(question);
}

void ChildrenChooser::Update() {
    // CloseTopmost is reached only on a fresh Escape press; when it closes something, the key is
    // spent and this screen stays.
    if (!chosen_ && wx::Input::GetKeyDown(wx::Key::Escape) && !BackKey::CloseTopmost()) {
        chosen_ = true;
        Transition::Load("Lobby");
    }
}

void ChildrenChooser::ChooseCallback(int number) {
    // A second tap while the curtain closes must not switch again.
    if (chosen_) return;
    // A refused choice leaves chosen_ false, so the child can still tap another picture.
    if (!Children::Choose(number)) return;
    chosen_ = true;
    wx::Vec2 screen = wx::Input::mousePosition();
    wx::Camera* camera = wx::Camera::main();
    if (Wallet* w = Wallet::instance.get())
        w->StarsExplosion(42, camera ? camera->ScreenToWorldPoint(screen) : screen, true);
    ManagerSound::PlayEffect(chosenSound);
    Transition::Load("Menu");
}

void ChildrenChooser::Inspect(wx::Inspector& ins) const {
    std::string numbers;
    for (const Choice& c : choices)
        numbers += (numbers.empty() ? "" : ",") + std::to_string(c.number);
    ins.Field("choices", numbers);
    ins.Field("active", Children::Active());
}

}  // namespace Menu
