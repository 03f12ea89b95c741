/*
 * Polls for the profile from Awake on, then copies the matching entry into the object's Text; a
 * missing label or language changes nothing and logs nothing.
 */
#include "localization/autotranslated_text.h"

#include "core/manager_user.h"
#include "platform/inspector.h"
#include "platform/ui/graphic.h"

void AutotranslatedText::Awake() {
    if (!marked_) StartRoutine(ApplyWhenReady());
}

void AutotranslatedText::UpdateText() {
    StopAllRoutines();
    Apply();
    // If UpdateText runs before Awake, this keeps Awake from starting a wait.
    marked_ = true;
}

wx::Routine AutotranslatedText::ApplyWhenReady() {
    while (!ManagerUser::READY) co_await wx::NextFrame{};
    Apply();
}

void AutotranslatedText::Apply() {
    auto* label = gameObject()->GetComponent<wx::Text>();
    const TextTranslation* t = FindTranslation(translations, ManagerUser::UserInfo.Language);
    if (label && t) label->text = t->Text;
}

void AutotranslatedText::Inspect(wx::Inspector& ins) const {
    ins.Field("translations", static_cast<int>(translations.size()));
    ins.Field("marked", marked_);
}
