#pragma once
// The side menu that stays over every screen, in the top corner. Three layouts: an options
// button that unfolds a language button and a sound button (main menu), a back button in the
// colour of the current character (character menu and games), and nothing (the final game).
//
// Every button is a pair: the button (suffix T) and the placeholder where it rests (suffix
// TP). Placeholders are laid out by the UI; buttons glide to them.
#include <string>
#include <vector>

#include "core/desplegable_state.h"
#include "core/singleton.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/sprite.h"

class Level;
namespace wx {
class Image;
class RectTransform;
class Text;
}  // namespace wx

namespace Menu {

class Desplegable : public Singleton<Desplegable> {
public:
    enum DesplegableMode { OPTIONS = 0, BACK = 1, INVISIBLE = 2 };
    using DesplegableEvent = wx::Event<Desplegable*>;

    // The character of the current screen; picks the back button's picture. The game base
    // writes the same variable when a game starts.
    static inline int& selectedPlayer = DesplegableState::selectedPlayer;

    static inline DesplegableEvent ClickLanguage;
    static inline DesplegableEvent ClickBack;

    float collapseTime = 0.25f;
    bool collapsed = true;
    bool clear = false;
    wx::Ref<wx::Image> soundImage;
    wx::SpritePtr soundOn;
    wx::SpritePtr soundOff;
    wx::Ref<wx::Text> languageText;
    wx::Ref<wx::RectTransform> backgroundT, backgroundTP;
    wx::Ref<wx::RectTransform> optionsT, optionsTP;
    wx::Ref<wx::RectTransform> backT, backTP;
    wx::Ref<wx::RectTransform> languageT, languageTP;  // languageT carries a CanvasGroup
    wx::Ref<wx::RectTransform> soundT, soundTP;        // soundT carries a CanvasGroup
    wx::Ref<wx::Image> backButton;
    std::vector<wx::SpritePtr> backButtonSprites;  // by character index
    // The tab's colour over a finish screen, which dims everything under it.
    wx::Color tabDimmed{1, 1, 1, 1};

    void SetMode(DesplegableMode mode);
    void UpdateLanguage();
    void CallbackOptions();
    void CallbackSound();
    void CallbackLanguage();
    void CallbackBack();
    // A tap on the back button: with the child lock on, only a held press leaves (HoldRing).
    void CallbackBackTap();
    // The parents' button: the parental gate, then the parents' page.
    void CallbackParents();
    void OnStartLevel(Level* level);
    void OnEndLevel(Level* level);
    void SetBackButtonColor(int id);

    // Glides `follower` onto `target` over collapseTime, easing out.
    wx::Routine Follow(wx::Ref<wx::RectTransform> follower, wx::Ref<wx::RectTransform> target);
    // The same while fading the follower's CanvasGroup out; shown or hidden at the end.
    wx::Routine Follow(wx::Ref<wx::RectTransform> follower, wx::Ref<wx::RectTransform> target,
                       bool show);

    static std::string ModeName(DesplegableMode mode);

    void Inspect(wx::Inspector& ins) const override;

protected:
    void OnAwakeCallback() override;
    void OnDestroy() override;

private:
    int backKey_ = 0;
    void Glide(const wx::Ref<wx::RectTransform>& follower,
               const wx::Ref<wx::RectTransform>& target);
    void PlayClick();
    void ApplyBackPicture(int id);
    void DimTab(bool dimmed);

    int startId_ = 0, endId_ = 0, dataLoadId_ = 0, languageId_ = 0;
};

}  // namespace Menu
