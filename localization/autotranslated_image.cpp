#include "localization/autotranslated_image.h"

#include "core/manager_user.h"
#include "platform/inspector.h"
#include "platform/ui/graphic.h"

void AutotranslatedImage::Start() {
    if (ManagerUser::READY) {
        Apply();
    } else {
        StartRoutine(ApplyNextFrame());
    }
}

// One frame is all it waits: the profile is normally loaded by then, and if it is not the
// picture keeps what the scene gave it.
wx::Routine AutotranslatedImage::ApplyNextFrame() {
    co_await wx::NextFrame{};
    Apply();
}

void AutotranslatedImage::Apply() {
    auto* image = gameObject()->GetComponent<wx::Image>();
    const ImageTranslation* t = FindTranslation(translations, ManagerUser::UserInfo.Language);
    if (image && t) image->sprite = t->sprite;
}

void AutotranslatedImage::Inspect(wx::Inspector& ins) const {
    ins.Field("translations", static_cast<int>(translations.size()));
}
