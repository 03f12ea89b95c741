// The side menu that stays over every screen, in the top-left corner, and the full-screen
// colour overlay of the fades. Both are loaded once at start-up and live for the whole run.
#include <string>

#include "core/child_lock.h"
#include "core/manager_sound.h"
#include "links/url_button.h"
#include "menus/desplegable.h"
#include "menus/fade.h"
#include "menus/hold_ring.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

using scenes::overlays::Art;

// Above the screens, the finish screen and the language panel; below the curtain.
constexpr int kMenuOrder = 10000;
constexpr int kFadeOrder = 20000;

// Round buttons are drawn 128 x 136 (the face and the base under it).
constexpr Vec2 kButtonSize{110, 117};
const char* const kCharacterNames[] = {"brann", "sola", "pim", "tobo", "marro"};

RectTransform* Rect(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

GameObject* Placeholder(const char* name, GameObject* column, Vec2 size) {
    GameObject* go = GameObject::Create(name, column);
    go->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, 0}, size, {0.5f, 0.5f});
    return go;
}

// A button resting in the corner until the menu glides it to its placeholder.
GameObject* MenuButton(const char* name, GameObject* parent, const SpritePtr& art, bool fades) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({0, 1}, {95, -75}, kButtonSize);
    if (fades) go->AddComponent<CanvasGroup>();
    go->AddComponent<Image>()->sprite = art;
    go->AddComponent<Button>();
    return go;
}

// The project's web page (its privacy policy): a browser window on a round teal button.
const char* kWebButton =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="136" viewBox="0 0 128 136">
<circle cx="64" cy="72" r="58" fill="#1f8a7c" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="64" cy="64" r="58" fill="#3fc1b0" stroke="#3b2e4a" stroke-width="5"/>
<ellipse cx="40" cy="36" rx="17" ry="9" fill="#ffffff" opacity="0.35" transform="rotate(-35 40 36)"/>
<rect x="30" y="36" width="68" height="56" rx="10" fill="#fff8ec" stroke="#3b2e4a" stroke-width="5"/>
<path d="M30 52 H98" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="40" cy="44" r="3" fill="#f06543"/><circle cx="50" cy="44" r="3" fill="#ffc83d"/>
<path d="M56 62 L56 82 L62 76 L68 86 L72 84 L66 74 L74 73 Z" fill="#3b2e4a"/></svg>)svg";

// The parents' corner: a grown-up and a child side by side on a round violet button.
const char* kParentsButton =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="136" viewBox="0 0 128 136">
<circle cx="64" cy="72" r="58" fill="#7646b8" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="64" cy="64" r="58" fill="#9b6bde" stroke="#3b2e4a" stroke-width="5"/>
<ellipse cx="40" cy="36" rx="17" ry="9" fill="#ffffff" opacity="0.35" transform="rotate(-35 40 36)"/>
<circle cx="50" cy="44" r="13" fill="#fff8ec" stroke="#3b2e4a" stroke-width="5"/>
<path d="M28 96 V78 Q28 62 50 62 Q72 62 72 78 V96 Z" fill="#fff8ec" stroke="#3b2e4a" stroke-width="5" stroke-linejoin="round"/>
<circle cx="84" cy="62" r="10" fill="#ffc83d" stroke="#3b2e4a" stroke-width="5"/>
<path d="M68 96 V86 Q68 75 84 75 Q100 75 100 86 V96 Z" fill="#ffc83d" stroke="#3b2e4a" stroke-width="5" stroke-linejoin="round"/>
<path d="M24 96 H104" stroke="#3b2e4a" stroke-width="5" stroke-linecap="round"/></svg>)svg";

// The ring that fills round the back button while it is held (the child lock's way out).
const char* kHoldRing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
<circle cx="80" cy="80" r="68" fill="none" stroke="#3b2e4a" stroke-width="22"/>
<circle cx="80" cy="80" r="68" fill="none" stroke="#ffc83d" stroke-width="12"/></svg>)svg";

// Buttons start on their placeholders; the placeholders are only laid out once the first
// frame has run, so the menu is put in place at its first Start.
class DesplegableLayoutStart : public Component {
public:
    void Start() override {
        auto* d = gameObject()->GetComponent<Menu::Desplegable>();
        if (!d) return;
        auto place = [](const Ref<RectTransform>& b, const Ref<RectTransform>& p) {
            if (b && p) b->transform().SetPosition(p->transform().position());
        };
        place(d->optionsT, d->optionsTP);
        place(d->backT, d->optionsTP);
        place(d->soundT, d->optionsTP);
        place(d->languageT, d->optionsTP);
        place(d->backgroundT, d->backgroundTP);
        Destroy(this);
    }
};

// The tab only frames buttons: with none of them showing (the final game's layout) an empty
// tab would hang in the corner, so its picture goes with them.
class DesplegableTabFollowsButtons : public Component {
public:
    void LateUpdate() override {
        auto* d = gameObject()->GetComponent<Menu::Desplegable>();
        Image* tab =
            d && d->backgroundT ? d->backgroundT->gameObject()->GetComponent<Image>() : nullptr;
        if (!tab) return;
        bool any = false;
        for (const auto* b : {&d->optionsT, &d->backT, &d->soundT, &d->languageT})
            any = any || (*b && (*b)->gameObject()->activeSelf());
        if (tab->enabled() != any) tab->SetEnabled(any);
    }
};

void BuildFade() {
    GameObject* root = GameObject::Create("Fade");
    root->AddComponent<Canvas>()->sortingOrder = kFadeOrder;
    auto* fade = root->AddComponent<Fade>();
    // A little bleed past the edges: the flash must cover the whole game area.
    GameObject* standard = GameObject::Create("Standard", root);
    standard->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    auto* s = standard->AddComponent<Image>();
    s->raycastTarget = false;
    GameObject* additive = GameObject::Create("Additive", root);
    additive->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    auto* a = additive->AddComponent<AdditiveImage>();
    a->raycastTarget = false;
    fade->imageStandard = s;
    fade->imageAdditive = a;
}

void BuildMenu() {
    GameObject* root = GameObject::Create("Desplegable");
    root->AddComponent<Canvas>()->sortingOrder = kMenuOrder;
    auto* d = root->AddComponent<Menu::Desplegable>();
    d->collapseTime = 0.25f;

    // The resting places, one under the other; hidden ones take no room.
    GameObject* column = GameObject::Create("Placeholders", root);
    column->AddComponent<RectTransform>()->Set({0, 1}, {20, -14}, {150, 620}, {0, 1});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->padding.top = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    d->optionsTP = Rect(Placeholder("OptionsTP", column, kButtonSize));
    d->backTP = Rect(Placeholder("BackTP", column, kButtonSize));
    d->soundTP = Rect(Placeholder("SoundTP", column, kButtonSize));
    d->languageTP = Rect(Placeholder("LanguageTP", column, kButtonSize));
    // Where the tab's rounded end rests, a little under the last button.
    GameObject* tabEnd = Placeholder("BackgroundTP", column, {150, 6});
    Rect(tabEnd)->pivot = {0.5f, 0};
    d->backgroundTP = Rect(tabEnd);

    // The tab hangs from above the screen: its pivot is its rounded lower end.
    GameObject* tab = GameObject::Create("Background", root);
    tab->AddComponent<RectTransform>()->Set({0, 1}, {95, -150}, {150, 900}, {0.5f, 0});
    auto* tabImage = tab->AddComponent<Image>();
    tabImage->sprite = Art("menu_tab");
    tabImage->raycastTarget = false;
    d->backgroundT = Rect(tab);

    // Drawn in this order: the unfolding buttons slide out from under the options button.
    GameObject* language = MenuButton("Language", root, Art("language"), true);
    GameObject* code = GameObject::Create("Code", language);
    code->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 20, 30, 20, 26);
    auto* codeText = code->AddComponent<Text>();
    codeText->fontSize = 36;
    codeText->bold = true;
    codeText->color = Color::Hex("#3b2e4a");
    codeText->bestFit = true;
    codeText->text = "ES";
    d->languageT = Rect(language);
    d->languageText = codeText;
    // Beside the language button, it unfolds, fades and folds with it; the page opens only
    // behind the parental gate.
    GameObject* web = GameObject::Create("Web", language);
    web->AddComponent<RectTransform>()->Set({1, 0.5f}, {70, 0}, kButtonSize);
    web->AddComponent<Image>()->sprite = Sprite::FromSvg("menu_web", kWebButton);
    web->AddComponent<UrlButton>()->url = UrlButton::kPrivacyPolicy;
    GameObject* parents = GameObject::Create("Parents", language);
    parents->AddComponent<RectTransform>()->Set({1, 0.5f}, {190, 0}, kButtonSize);
    parents->AddComponent<Image>()->sprite = Sprite::FromSvg("menu_parents", kParentsButton);
    parents->AddComponent<Button>()->onClick.Add([d] { d->CallbackParents(); });

    GameObject* sound = MenuButton("Sound", root, Art("sound_on"), true);
    d->soundT = Rect(sound);
    d->soundImage = sound->GetComponent<Image>();
    d->soundOn = Art("sound_on");
    d->soundOff = Art("sound_off");
    // The menu changes the picture only on a tap; a run that starts muted shows it at once.
    if (ManagerSound::MUTED) d->soundImage->sprite = d->soundOff;

    GameObject* options = MenuButton("Options", root, Art("options"), false);
    d->optionsT = Rect(options);

    GameObject* back = MenuButton("Back", root, Art("back_brann"), false);
    d->backT = Rect(back);
    d->backButton = back->GetComponent<Image>();
    for (const char* name : kCharacterNames)
        d->backButtonSprites.push_back(Art(std::string("back_") + name));
    // With the child lock on, the button leaves only after a hold while this ring fills.
    GameObject* ring = GameObject::Create("HoldRing", back);
    ring->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 4}, {150, 150});
    auto* ringImage = ring->AddComponent<Image>();
    ringImage->sprite = Sprite::FromSvg("menu_hold_ring", kHoldRing);
    ringImage->type = Image::Type::Filled;
    ringImage->fillMethod = Image::FillMethod::Radial360;
    ringImage->fillOrigin = 2;
    ringImage->raycastTarget = false;
    auto* hold = back->AddComponent<Menu::HoldRing>();
    hold->ring = ringImage;
    hold->holdSeconds = ChildLock::holdSeconds;
    hold->wanted = [] { return ChildLock::HoldsGame(); };
    hold->onHeld = [d] { d->CallbackBack(); };
    // The finish screen's dim over the tab: white under the ink at the backdrop's opacity.
    d->tabDimmed = Color{0.577f, 0.549f, 0.610f, 1};

    options->GetComponent<Button>()->onClick.Add([d] { d->CallbackOptions(); });
    sound->GetComponent<Button>()->onClick.Add([d] { d->CallbackSound(); });
    language->GetComponent<Button>()->onClick.Add([d] { d->CallbackLanguage(); });
    back->GetComponent<Button>()->onClick.Add([d] { d->CallbackBackTap(); });

    root->AddComponent<DesplegableLayoutStart>();
    root->AddComponent<DesplegableTabFollowsButtons>();
}

void Build(Scene) {
    BuildFade();
    BuildMenu();
}

}  // namespace

namespace scenes {

void RegisterDesplegable() {
    SceneManager::Register("Desplegable", Build);
}

}  // namespace scenes
