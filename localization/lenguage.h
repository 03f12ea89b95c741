#pragma once
// The language panel: laid over the current screen, one button per language. A choice is
// stored in the profile and the screen is rebuilt behind the curtain, so every translated
// element comes back in the new language.
#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "localization/lenguage_button.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace Menu {

class Lenguage : public wx::Component {
public:
    // True while the panel is open; the main menu ignores its input zones meanwhile.
    static inline bool lenguageOpened = false;
    // Raised with the chosen code, after the profile took it.
    static inline Events::String OnLenguageChange;

    // Root of the panel's objects; the component's own object when not set.
    wx::Ref<wx::GameObject> subsceneParent;
    std::vector<wx::Ref<LenguageButton>> lenguageButtons;
    // The spoken prompt.
    wx::AudioClipPtr narration;

    void Start() override;
    void CallbackLenguageButton(const std::string& code);
    void CallbackClose() { Close(); }
    // Closes the panel; the language stays as it was.
    void Close();
    void OnDestroy() override;

    void Inspect(wx::Inspector& ins) const override;

private:
    int backKey_ = 0;
    bool chosen_ = false;
};

}  // namespace Menu
