/*
 * Puts the profile aside as a dated copy, erases it, loads a new one and brings money, mute and
 * narrations into line with it. Run stops before erasing when no copy was made.
 */
#include "core/fresh_start.h"

#include "core/manager_money.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "util/local_time.h"

std::string FreshStart::Stamp() {
    return Quillon::LocalTime("%Y-%m-%d-%H%M%S");
}

std::string FreshStart::Run() {
    std::string copy = ManagerUser::KeepDatedCopy(Stamp());
    if (copy.empty()) {
        wx::Debug::LogError("FreshStart: the profile could not be kept, so nothing is erased");
        return {};
    }
    // Noted now, because DataLoad below replaces the profile that held it.
    const std::string oldLanguage = ManagerUser::UserInfo.Language;
    ManagerUser::DataErase();
    // The first-run flags (the menu's introduction, the final game, the tutorials).
    wx::PlayerPrefs::DeleteAll();
    ManagerUser::DataLoad();
    ManagerMoney::Money = ManagerUser::UserInfo.Money;
    // Called only on a difference, whichever way it goes, so Mute has to act as a switch.
    if (ManagerSound::MUTED != ManagerUser::UserInfo.Muted) ManagerSound::Mute();
    if (ManagerUser::UserInfo.Language != oldLanguage) {
        ManagerSound::UnloadNarrations();
        ManagerSound::LoadNarrations();
        ManagerUser::OnChangeLenguage.Invoke();
    }
    wx::Debug::Log("FreshStart: a new profile, as on the first run");
    return copy;
}
