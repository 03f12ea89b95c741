#include "localization/lenguage.h"

#include "core/back_key.h"
#include "core/main.h"
#include "core/manager_scenes.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "platform/inspector.h"
#include "platform/log.h"

namespace Menu {

namespace {

void PlayClick() {
    if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
}

}  // namespace

void Lenguage::Start() {
    if (!subsceneParent) subsceneParent = gameObject();
    lenguageOpened = true;
    backKey_ = BackKey::Opened([this] { Close(); });
    ManagerSound::PlayNarration(narration);
}

void Lenguage::CallbackLenguageButton(const std::string& code) {
    // The first choice already rebuilds the screen; a second tap while the curtain closes
    // would only stack another curtain and rebuild it twice.
    if (chosen_) return;
    chosen_ = true;
    PlayClick();
    // A code the program does not speak is refused (and logged) here; the screen is rebuilt
    // all the same, in the language it had.
    ManagerUser::ChangeLanguage(code);
    OnLenguageChange.Invoke(code);
    wx::Debug::Log("Language changed to: " + code);
    Transition::Load(ManagerScenes::activeScene == "Lobby" ? "Lobby" : "Menu");
}

void Lenguage::Close() {
    PlayClick();
    lenguageOpened = false;
    BackKey::Closed(backKey_);
    backKey_ = 0;
    wx::Destroy(subsceneParent ? subsceneParent.get() : gameObject());
}

void Lenguage::OnDestroy() {
    // Gone with its screen (a language chosen, the scene changed): no longer the top panel.
    BackKey::Closed(backKey_);
    backKey_ = 0;
}

void Lenguage::Inspect(wx::Inspector& ins) const {
    ins.Field("lenguageOpened", lenguageOpened);
    ins.Field("buttons", static_cast<int>(lenguageButtons.size()));
}

}  // namespace Menu
