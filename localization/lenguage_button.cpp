/*
 * Fills the button once, at Start: a code absent from the table shows "Missing", and the mark is
 * hidden if the profile is not ready by then.
 */
#include "localization/lenguage_button.h"

#include "core/manager_user.h"
#include "localization/dict.h"
#include "platform/inspector.h"
#include "platform/ui/graphic.h"

namespace Menu {

void LenguageButton::Start() {
    if (wx::Text* t = label.get()) t->text = Quillon::Dict::FromCode(code);
    if (wx::GameObject* mark = currentMark.get())
        mark->SetActive(ManagerUser::READY && ManagerUser::UserInfo.Language == code);
}

void LenguageButton::Inspect(wx::Inspector& ins) const {
    ins.Field("code", code);
}

}  // namespace Menu
