#pragma once
// A label with markup (<b>, <color=...>) that shows its text in the user's language, applied
// once as soon as the profile is loaded.
#include <vector>

#include "localization/translation.h"
#include "platform/object.h"
#include "platform/routine.h"

class AutotranslatedRichText : public wx::Component {
public:
    std::vector<TextTranslation> translations;

    void Start() override;
    void UpdateText();

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine ApplyWhenReady();
    void Apply();
};
