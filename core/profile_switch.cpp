/*
 * Carries the profile already loaded into ManagerUser::UserInfo over to the running managers, so
 * it must be called after the load, with the language noted before it.
 */
#include "core/profile_switch.h"

#include "core/main.h"
#include "core/manager_money.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"

void ProfileSwitch::Apply(const std::string& oldLanguage) {
    // As at start-up: no adverts in this program, whatever the profile says.
    if (!Main::ads_enabled) ManagerUser::UserInfo.Advertisment = false;
    ManagerMoney::Money = ManagerUser::UserInfo.Money;
    // Mute() takes no target state, so it is called only when the flags differ.
    if (ManagerSound::MUTED != ManagerUser::UserInfo.Muted) ManagerSound::Mute();
    if (ManagerUser::UserInfo.Language != oldLanguage) {
        ManagerSound::UnloadNarrations();
        ManagerSound::LoadNarrations();
        ManagerUser::OnChangeLenguage.Invoke();
    }
}
