/*
 * Dresses the menu scene for one character and starts its games. Start picks the character,
 * preferring the static request `_characterToOpen` to the scene's own value, and SetUp fills
 * buttons, colours, figure and narration from that character's config. A press travels from
 * CharacterMenuButton through the static `controller`, set in Awake, to ClickCharacterMenuButton,
 * which uses the button's id as an index into gameScenes. Static members carry the request, the
 * music flag and the record of narrations heard from one scene load to the next.
 */
#include "menus/character_menu.h"

#include <algorithm>

#include "core/back_key.h"
#include "core/desplegable_state.h"
#include "core/main.h"
#include "core/manager_sound.h"
#include "core/manager_user.h"
#include "core/transition.h"
#include "core/wallet.h"
#include "menus/desplegable.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layer.h"

namespace Menu {

namespace {

wx::AudioClipPtr ClickClip() {
    Main* main = Main::Instance();
    return main ? main->clickButtonMenu : nullptr;
}

wx::Vec2 PointerWorldPosition() {
    wx::Camera* camera = wx::Camera::main();
    wx::Vec2 screen = wx::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void StarsAt(int count, wx::Vec2 world) {
    if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(count, world, false);
}

}  // namespace

void CharacterMenu::Awake() {
    CharacterMenuButton::controller = this;
}

void CharacterMenu::Start() {
    // -1 means no request. The value is read here but not cleared.
    if (_characterToOpen != -1) characterSelected = _characterToOpen;
    if (playMusic) ManagerSound::PlayBackground(backgroundMusic);
    wx::Debug::LogWarning("CharacterSelected: " + std::to_string(characterSelected));
    if (characterSelected < 0 || characterSelected >= static_cast<int>(characterConfigs.size())) {
        // A request for a character the scene does not hold: show the scene's own one.
        wx::Debug::LogWarning("CharacterMenu: no character " + std::to_string(characterSelected));
        characterSelected = 0;
        if (characterConfigs.empty()) return;
    }
    SetUp(characterConfigs[characterSelected]);
    SetDesplegableOptions();
    wx::UILayer::Layout();
    DesplegableState::selectedPlayer = characterSelected;
    SetDesplegableBack();
}

void CharacterMenu::Update() {
    // CloseTopmost gets the key first. The scene is left only when it returns false, so one press
    // does not both close a panel and leave.
    if (wx::Input::GetKeyDown(wx::Key::Escape) && !BackKey::CloseTopmost()) {
        ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
        ManagerSound::StopType(ManagerSound::TYPE_EFFECT, 0);
        ManagerSound::StopType(ManagerSound::TYPE_BACKGROUND, 0);
        Transition::Load("Menu");
    }
}

void CharacterMenu::ShowButton(int i, bool show) {
    if (wx::Image* b = gameButtons[i].get()) b->gameObject()->SetActive(show);
    if (wx::Image* c = checkImages[i].get()) c->gameObject()->SetActive(show);
}

void CharacterMenu::SetButton(int i, const wx::SpritePtr& picture, const wx::SpritePtr& check,
                              const std::string& scene) {
    if (wx::Image* b = gameButtons[i].get()) {
        b->sprite = picture;
        // The button stays active though dimmed; ClickCharacterMenuButton is what refuses the
        // load.
        if (Unavailable(scene)) b->color.a = 0.5f;
    }
    if (wx::Image* c = checkImages[i].get()) {
        c->sprite = check;
        c->gameObject()->SetActive(ManagerUser::GameCompleted(scene));
    }
}

void CharacterMenu::SetUp(const CharacterMenuConfig& c) {
    // A config may hold fewer scenes than pictures. The gap becomes an empty name, which
    // Unavailable does not count as blocked, so that picture is not dimmed.
    auto sceneAt = [&c](size_t i) {
        return i < c.gameScenes.size() ? c.gameScenes[i] : std::string();
    };
    // The character at index 4 has a single game: slots 0 to 3 are hidden, and slot 4 takes the
    // config's first picture and scene. For a press to load that scene, the button's id must be 0,
    // not 4.
    if (characterSelected == kLargeButton) {
        for (int i = 0; i < kLargeButton; ++i) ShowButton(i, false);
        SetButton(kLargeButton, c.gameButtonSprites.empty() ? nullptr : c.gameButtonSprites[0],
                  c.check, sceneAt(0));
    } else {
        for (size_t i = 0; i < c.gameButtonSprites.size() && i < kLargeButton; ++i)
            SetButton(static_cast<int>(i), c.gameButtonSprites[i], c.check, sceneAt(i));
        ShowButton(kLargeButton, false);
    }

    if (wx::Camera* camera = cam.get()) camera->backgroundColor = c.backgroundColor;
    if (wx::SpriteRenderer* p = pattern.get()) p->color = c.pattternColor;
    if (wx::SpriteRenderer* l = lateral.get()) l->sprite = c.lateral;

    if (wx::SkeletonGraphic* s = spine.get()) {
        s->skeletonData = c.spine;
        // Has to stand between the two lines around it: the figure is rebuilt from the new data,
        // and the idle loop is then set on the rebuilt state.
        s->Initialize(true);
        s->animationState().SetAnimation(0, "idle", true);
    }

    // The long narration plays the first time a character is shown in a run, the short one, if
    // present, after that. There are five flags, so this relies on at most five configs.
    if (!introNarrations[characterSelected]) {
        ManagerSound::PlayNarration(c.narrationLong);
        introNarrations[characterSelected] = true;
    } else if (c.narrationShort) {
        ManagerSound::PlayNarration(c.narrationShort);
    }
}

void CharacterMenu::ClickCharacterMenuButton(int id) {
    // With an empty config list Start leaves characterSelected at 0, and 0 >= 0 returns here
    // before the list is indexed.
    if (characterSelected < 0 || characterSelected >= static_cast<int>(characterConfigs.size()))
        return;
    const auto& scenes = characterConfigs[characterSelected].gameScenes;
    if (id < 0 || id >= static_cast<int>(scenes.size())) {
        wx::Debug::LogWarning("CharacterMenu: no game for button " + std::to_string(id));
        return;
    }
    const std::string& scene = scenes[id];
    wx::Debug::Log("ClickCharacterMenuButton scene: " + scene);
    if (auto clip = ClickClip()) ManagerSound::PlayEffect(clip);
    StarsAt(4, PointerWorld());
    // An unavailable game still gives the click sound and the stars; just the load is held back.
    if (!Unavailable(scene)) Transition::Load(scene);
}

wx::Vec2 CharacterMenu::PointerWorld() const {
    return PointerWorldPosition();
}

void CharacterMenu::Inspect(wx::Inspector& ins) const {
    ins.Field("characterSelected", characterSelected);
    ins.Field("_characterToOpen", _characterToOpen);
    ins.Field("playMusic", playMusic);
}

void CharacterMenu::SetDesplegableOptions() {
    if (auto* d = Menu::Desplegable::Instance()) d->SetMode(Menu::Desplegable::OPTIONS);
}

void CharacterMenu::SetDesplegableBack() {
    if (auto* d = Menu::Desplegable::Instance()) d->SetMode(Menu::Desplegable::BACK);
}

// Buttons ----------------------------------------------------------------------------------------

void CharacterMenuButton::OnPointerDown(wx::PointerEventData& /*e*/) {
    pressed_ = true;
    // A small squeeze under the finger, so the press is felt before the curtain comes.
    restScale_ = transform().localScale;
    transform().localScale = restScale_ * 0.94f;
}

void CharacterMenuButton::OnPointerUp(wx::PointerEventData& /*e*/) {
    // A release with no press before it on this button is dropped, so it neither touches the scale
    // nor starts a game.
    if (!pressed_) return;
    pressed_ = false;
    transform().localScale = restScale_;
    if (CharacterMenu* m = controller.get()) m->ClickCharacterMenuButton(id);
}

void CharacterMenuButton::Inspect(wx::Inspector& ins) const {
    ins.Field("id", id);
}

}  // namespace Menu

void CharacterMenuSpine::Awake() {
    spine = gameObject()->GetComponent<wx::SkeletonGraphic>();
}

void CharacterMenuSpine::OnPointerDown(wx::PointerEventData& /*e*/) {
    if (wx::SkeletonGraphic* s = spine.get()) {
        s->animationState().SetAnimation(0, "action", false);
        // Queued on the same track with no extra delay, idle takes over when the one-shot action
        // ends, so the figure does not freeze in its last pose.
        s->animationState().AddAnimation(0, "idle", true, 0);
    }
    Menu::StarsAt(4, Menu::PointerWorldPosition());
    ManagerSound::PlayEffect(clickSound);
}
