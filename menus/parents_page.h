#pragma once
// The parents' page, behind the parental gate: a column of section tabs and the open section
// beside them. The sections are scene data and the page only knows them by index, so a new
// section (the children's profiles, say) is one more entry. What the sections act on lives in
// the core: the settings, the day's play time, the fresh start.
#include <string>
#include <vector>

#include "localization/translation.h"
#include "platform/audio/audio_clip.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class Image;
class Text;
}  // namespace wx

namespace Menu {

class ParentsPage : public wx::Component {
public:
    struct Section {
        std::string name;
        wx::Ref<wx::Image> tab;
        wx::Ref<wx::GameObject> content;
    };
    // One game of the progress section.
    struct Game {
        std::string key;
        wx::Ref<wx::Text> wins;
        wx::Ref<wx::GameObject> check;
    };

    std::vector<Section> sections;
    wx::SpritePtr tabOn, tabOff;
    // The music the page plays, so that the music slider is heard.
    wx::AudioClipPtr music;

    std::vector<Game> games;
    // "{n}" is replaced by the count.
    std::vector<TextTranslation> winsFormat;

    // By ParentsSettings::kLimits index.
    std::vector<wx::Ref<wx::Image>> limitButtons;
    wx::SpritePtr choiceOn, choiceOff;
    wx::Ref<wx::Text> playedText;
    std::vector<TextTranslation> playedFormat;

    wx::Ref<wx::Image> lockButton;
    wx::SpritePtr lockOn, lockOff;
    wx::Ref<wx::Text> lockText;
    std::vector<TextTranslation> lockOnText, lockOffText;

    wx::Ref<wx::GameObject> confirm;
    wx::Ref<wx::Text> freshText;
    std::vector<TextTranslation> freshFailed;

    void Start() override;
    void OnDestroy() override;

    void ShowSection(int index);
    int current() const { return current_; }
    void CallbackLimit(int index);
    void CallbackLock();
    void CallbackFreshStart();
    void CallbackConfirmFreshStart(bool yes);
    void CallbackLanguage();
    void CallbackClose();
    // Shows what the profile and the settings hold now.
    void Refresh();

    void Inspect(wx::Inspector& ins) const override;

private:
    static std::string Pick(const std::vector<TextTranslation>& t);
    void PlayClick();

    int current_ = 0;
    int languageId_ = 0;
    int backKey_ = 0, confirmKey_ = 0;
};

}  // namespace Menu
