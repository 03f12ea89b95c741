#pragma once
// A UI picture that shows the user's language's version (a title drawn with words in it).
#include <vector>

#include "localization/translation.h"
#include "platform/object.h"
#include "platform/routine.h"

class AutotranslatedImage : public wx::Component {
public:
    std::vector<ImageTranslation> translations;

    void Start() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Routine ApplyNextFrame();
    void Apply();
};
