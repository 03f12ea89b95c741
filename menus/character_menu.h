#pragma once
// The game menu of one character: dressed in the character's colours, its figure greeting the
// child, and up to four game buttons (one large button for the last character). A check mark
// shows on the button of every game won at least once.
#include <array>
#include <string>
#include <vector>

#include "platform/anim/skeleton_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/event_system.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace wx {
class Camera;
class Image;
class SkeletonGraphic;
class SpriteRenderer;
}  // namespace wx

namespace Menu {

class CharacterMenu : public wx::Component {
public:
    struct CharacterMenuConfig {
        std::string name;
        wx::AudioClipPtr narrationLong;
        wx::AudioClipPtr narrationShort;  // may be absent
        std::vector<wx::SpritePtr> gameButtonSprites;
        // A name that begins with "_" marks a game that is not available.
        std::vector<std::string> gameScenes;
        wx::SkeletonDataPtr spine;
        wx::Color backgroundColor;
        wx::Color pattternColor;
        wx::SpritePtr lateral;
        wx::SpritePtr check;
    };

    static constexpr int kButtons = 5;
    static constexpr int kLargeButton = 4;

    int characterSelected = 0;
    std::vector<CharacterMenuConfig> characterConfigs;
    wx::AudioClipPtr backgroundMusic;
    wx::Ref<wx::SkeletonGraphic> spine;
    std::array<wx::Ref<wx::Image>, kButtons> gameButtons;
    std::array<wx::Ref<wx::Image>, kButtons> checkImages;
    wx::Ref<wx::SpriteRenderer> lateral;
    wx::Ref<wx::SpriteRenderer> pattern;
    wx::Ref<wx::Camera> cam;

    static inline int _characterToOpen = -1;
    static inline std::array<bool, 5> introNarrations{};
    static inline bool playMusic = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ClickCharacterMenuButton(int id);

    // Whether a game of the menu is one that loads nothing.
    static bool Unavailable(const std::string& scene) { return !scene.empty() && scene[0] == '_'; }

    void Inspect(wx::Inspector& ins) const override;

private:
    void SetUp(const CharacterMenuConfig& c);
    void SetButton(int i, const wx::SpritePtr& picture, const wx::SpritePtr& check,
                   const std::string& scene);
    void ShowButton(int i, bool show);
    wx::Vec2 PointerWorld() const;

    // Calls into the side menu; they do nothing until it is in.
    void SetDesplegableOptions();
    void SetDesplegableBack();
};

class CharacterMenuButton : public wx::Component,
                            public wx::IPointerDownHandler,
                            public wx::IPointerUpHandler {
public:
    static inline wx::Ref<CharacterMenu> controller;
    int id = 0;

    void OnPointerDown(wx::PointerEventData& e) override;
    void OnPointerUp(wx::PointerEventData& e) override;
    void Inspect(wx::Inspector& ins) const override;

private:
    bool pressed_ = false;
    wx::Vec2 restScale_{1, 1};
};

}  // namespace Menu

// The character's figure on its menu: a tap makes it jump for joy.
class CharacterMenuSpine : public wx::Component, public wx::IPointerDownHandler {
public:
    wx::Ref<wx::SkeletonGraphic> spine;
    wx::AudioClipPtr clickSound;

    void Awake() override;
    void OnPointerDown(wx::PointerEventData& e) override;
};
