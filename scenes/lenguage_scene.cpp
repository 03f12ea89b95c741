// The language panel laid over the current screen: a card with a globe, a title in the
// current language, one big button per language showing the language's own name (the one in
// use carries a check mark) and a round close button.
#include <string>
#include <vector>

#include "core/main.h"
#include "core/manager_sound.h"
#include "localization/autotranslated_text.h"
#include "localization/lenguage.h"
#include "localization/lenguage_button.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

using scenes::overlays::Art;
using scenes::overlays::kInk;
namespace overlays = scenes::overlays;

// Over the side menu that opened it; under the fades and the curtain.
constexpr int kPanelOrder = 12000;

// Build takes entry 1, English, as the title's starting text by position and then gives the whole
// list to AutotranslatedText, so new entries must not push English out of second place.
const std::vector<TextTranslation> kChooseLanguage = {
    {"es", "Elige tu idioma"},   {"en", "Choose your language"}, {"de", "Wähle deine Sprache"},
    {"fr", "Choisis ta langue"}, {"pt", "Escolhe a tua língua"}, {"la", "Elige tu idioma"},
    {"ru", "Выбери язык"},       {"it", "Scegli la tua lingua"}, {"ko", "언어를 골라 줘"},
};

using overlays::Picture;

// Makes one cell of the language grid. The code is what the button reports when pressed, while the
// index only picks its picture: the third language gets language_button_2. Reordering
// Main::Languages therefore changes which picture each language shows.
Menu::LenguageButton* LanguageButton(GameObject* grid, const std::string& code, int index,
                                     Menu::Lenguage* panel) {
    GameObject* go = GameObject::Create(code, grid);
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->sprite = Art("language_button_" + std::to_string(index));
    // The code is copied into the handler, since the handler runs long after this call's reference
    // parameter has gone. The panel pointer is kept as it is: the panel component sits on the root
    // this button hangs from.
    go->AddComponent<Button>()->onClick.Add([panel, code] { panel->CallbackLenguageButton(code); });

    GameObject* name = GameObject::Create("Name", go);
    name->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 92, 18, 18, 8);
    auto* text = name->AddComponent<Text>();
    text->fontSize = 34;
    text->bold = true;
    text->bestFit = true;
    text->wrap = false;
    text->color = Color::Hex(kInk);

    // Each button gets its own mark and none is hidden here; the LenguageButton receives it as
    // currentMark, along with the still empty label.
    GameObject* mark = Picture("Current", go, Art("check"));
    mark->GetComponent<RectTransform>()->Set({1, 1}, {-4, -2}, {56, 60});

    auto* button = go->AddComponent<Menu::LenguageButton>();
    button->code = code;
    button->label = text;
    button->currentMark = mark;
    return button;
}

// Builds the tree from the root down: canvas and panel component first, because the close button
// and the language buttons need the panel for their handlers, then the dimmed layer, the card, and
// the card's contents.
void Build(Scene) {
    GameObject* root = GameObject::Create("Lenguage");
    root->AddComponent<Canvas>()->sortingOrder = kPanelOrder;
    auto* panel = root->AddComponent<Menu::Lenguage>();
    panel->subsceneParent = root;
    panel->narration = ManagerSound::NarrationKey("lenguage_prompt");

    // The screen underneath waits while the panel is open.
    GameObject* dim = GameObject::Create("Dim", root);
    dim->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    shade.a = 0.6f;
    dim->AddComponent<Image>()->color = shade;

    GameObject* card = Picture("Panel", root, Art("panel"));
    card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, -6}, {1000, 600});

    GameObject* globe = Picture("Globe", card, Art("globe"));
    globe->GetComponent<RectTransform>()->Set({0, 1}, {76, -64}, {92, 92});

    GameObject* title = GameObject::Create("Title", card);
    title->AddComponent<RectTransform>()->Stretch({0, 1}, {1, 1}, 140, -118, 140, 10);
    auto* titleText = title->AddComponent<Text>();
    titleText->text = kChooseLanguage[1].Text;
    titleText->fontSize = 48;
    titleText->bold = true;
    titleText->bestFit = true;
    titleText->wrap = false;
    titleText->color = Color::Hex(kInk);
    title->AddComponent<AutotranslatedText>()->translations = kChooseLanguage;

    GameObject* close = GameObject::Create("Close", card);
    close->AddComponent<RectTransform>()->Set({1, 1}, {-66, -62}, {100, 106});
    close->AddComponent<Image>()->sprite = Art("close");
    close->AddComponent<Button>()->onClick.Add([panel] { panel->CallbackClose(); });

    GameObject* grid = GameObject::Create("Languages", card);
    // The side insets of 30 leave 940 of the card's 1000, exactly three cells of 300 and two gaps
    // of 20. Nine languages fill three rows, 3 x 112 + 2 x 22 = 380, inside the 426 left between
    // the insets of 34 and 140.
    grid->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 30, 34, 30, 140);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {300, 112};
    layout->spacing = {20, 22};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::MiddleCenter;
    int i = 0;
    for (const std::string& code : Main::Languages) {
        panel->lenguageButtons.push_back(LanguageButton(grid, code, i, panel));
        ++i;
    }
}

}  // namespace

namespace scenes {

// Only registers Build under this name; whoever loads the scene has to use the same spelling.
void RegisterLenguage() {
    SceneManager::Register("Lenguage", Build);
}

}  // namespace scenes
