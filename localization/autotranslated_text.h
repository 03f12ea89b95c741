#pragma once
// A UI label that shows its text in the user's language. It applies itself once, as soon as
// the profile is loaded; a later change of language reaches it when the screen is rebuilt.
#include <vector>

#include "localization/translation.h"
#include "platform/object.h"
#include "platform/routine.h"

class AutotranslatedText : public wx::Component {
public:
    std::vector<TextTranslation> translations;

    void Awake() override;
    // Applies the current language at once (and no longer waits for the profile).
    void UpdateText();

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine ApplyWhenReady();
    void Apply();
    bool marked_ = false;
};
