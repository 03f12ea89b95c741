/*
 * Waits frame by frame until the profile is ready, then writes the entry for the user's language
 * into the Text on the same object. UpdateText drops that wait and writes at once.
 */
#include "localization/autotranslated_rich_text.h"

#include "core/manager_user.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"

void AutotranslatedRichText::Start() {
    StartRoutine(ApplyWhenReady());
}

void AutotranslatedRichText::UpdateText() {
    StopAllRoutines();
    Apply();
}

wx::Routine AutotranslatedRichText::ApplyWhenReady() {
    while (!ManagerUser::READY) co_await wx::NextFrame{};
    Apply();
}

void AutotranslatedRichText::Apply() {
    const std::string& code = ManagerUser::UserInfo.Language;
    const TextTranslation* t = FindTranslation(translations, code);
    if (!t) {
        // Without an exact match the label keeps the text and markup setting it had.
        wx::Debug::LogWarning("AutotranslatedRichText: Language not found (" + code + ")");
        return;
    }
    if (auto* label = gameObject()->GetComponent<wx::Text>()) {
        label->supportRichText = true;
        label->text = t->Text;
    }
}

void AutotranslatedRichText::Inspect(wx::Inspector& ins) const {
    ins.Field("translations", static_cast<int>(translations.size()));
}
