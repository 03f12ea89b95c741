// The parental gate laid over whatever screen opened it: the menus' card with a padlock and a
// line asking a grown-up to press the numbers, the challenge spelt out in big words, the digits
// entered so far, a row of nine round number buttons and the round close button.
#include <string>
#include <vector>

#include "links/parental_control.h"
#include "localization/autotranslated_text.h"
#include "menus/action_on_click_ui.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/overlay_art.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

using scenes::overlays::Art;
using scenes::overlays::kInk;
using scenes::overlays::Picture;

// Over every panel and banner that may open it; under the fades and the curtain.
constexpr int kGateOrder = 13000;

// Build takes entry 1 as the title's first text, so the English line must stay second however the
// list grows.
const std::vector<TextTranslation> kAskGrownUp = {
    {"es", "Para adultos: pulsa los números"},
    {"en", "For grown-ups: press the numbers"},
    {"de", "Für Erwachsene: drücke die Zahlen"},
    {"fr", "Pour les adultes : appuie sur les chiffres"},
    {"pt", "Para adultos: carrega nos números"},
    {"la", "Para adultos: presiona los números"},
    {"ru", "Для взрослых: нажми цифры"},
    {"it", "Per gli adulti: premi i numeri"},
    {"ko", "어른용: 숫자를 차례로 누르세요"},
};

// The number words; English first, as the fallback for any other language.
std::vector<ParentalControl::Code> NumberWords() {
    // Each list runs from one to nine, the same order in which Build adds the number buttons, so
    // word j and button j stand for the digit j + 1. A new language needs all nine words in that
    // order.
    return {
        {"en", {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
        {"es", {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"la", {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"de", {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
        {"fr", {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
        {"pt", {"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
        {"ru", {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}},
        {"it", {"uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
        // Digits as Koreans read them out (a telephone number, a code).
        {"ko", {"일", "이", "삼", "사", "오", "육", "칠", "팔", "구"}},
    };
}

// One colour for each button, indexed 0 to 8 by DigitButtonArt, so a shorter list would be read
// past its end. The ninth repeats the first, far enough along the row not to sit beside it.
const char* const kColours[] = {"#f06543", "#ff9f43", "#ffc83d", "#5cc060", "#4aa3f0",
                                "#9b6bde", "#ff8fb1", "#3fc1b0", "#f06543"};

// Takes j from 0 to 8, not the digit itself. The index goes into the picture's name because each
// button has its own colour and needs its own picture. The shadow is the same circle moved 8 units
// down, which is why the picture is 136 high but only 128 wide.
SpritePtr DigitButtonArt(int j) {
    const std::string fill = kColours[j];
    return Sprite::FromSvg(
        "gate_digit_" + std::to_string(j),
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"136\" viewBox=\"0 0 128 "
        "136\"><circle cx=\"64\" cy=\"72\" r=\"58\" fill=\"#2b1d3a\" opacity=\"0.25\"/>"
        "<circle cx=\"64\" cy=\"64\" r=\"58\" fill=\"" +
            fill +
            "\" stroke=\"#3b2e4a\" stroke-width=\"5\"/>"
            "<circle cx=\"64\" cy=\"64\" r=\"42\" fill=\"#fff8ec\"/>"
            "<ellipse cx=\"42\" cy=\"34\" rx=\"15\" ry=\"8\" fill=\"#ffffff\" opacity=\"0.5\" "
            "transform=\"rotate(-35 42 34)\"/></svg>");
}

// The shackle is drawn twice on one path: a dark stroke 12 wide, then a lilac one 5 wide, which
// leaves 3.5 of outline on either side. The body comes last to cover the shackle's ends, which
// reach y 52 while the body starts at 48.
const char* kPadlock =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="110" viewBox="0 0 100 110">
<path d="M28 52 V34 Q28 10 50 10 Q72 10 72 34 V52" fill="none" stroke="#3b2e4a" stroke-width="12" stroke-linecap="round"/>
<path d="M28 52 V34 Q28 10 50 10 Q72 10 72 34 V52" fill="none" stroke="#c9aef0" stroke-width="5" stroke-linecap="round"/>
<rect x="12" y="48" width="76" height="56" rx="14" fill="#ffc83d" stroke="#3b2e4a" stroke-width="5"/>
<circle cx="50" cy="72" r="8" fill="#3b2e4a"/><rect x="46" y="74" width="8" height="16" rx="4" fill="#3b2e4a"/></svg>)svg";

// Makes a single-line label in the shared ink colour. Its RectTransform is left unplaced, so every
// caller must set the box itself, and with bestFit on that box matters as much as the size passed
// in.
Text* Label(const char* name, GameObject* parent, float size, bool bold) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    t->bold = bold;
    t->bestFit = true;
    t->wrap = false;
    t->supportRichText = false;
    t->color = Color::Hex(kInk);
    return t;
}

// The gate component is made first because the parts built after it are handed to it or call it:
// the close button, the two text lines and the nine number buttons.
void Build(Scene) {
    GameObject* root = GameObject::Create("ParentalControl");
    root->AddComponent<Canvas>()->sortingOrder = kGateOrder;
    auto* gate = root->AddComponent<ParentalControl>();
    gate->codeLength = 4;
    gate->numbers = NumberWords();

    // Catches every press outside the card: the screen underneath waits.
    GameObject* dim = GameObject::Create("Dim", root);
    // The negative insets push each edge 8 units past the canvas, so no bright rim of the screen
    // below shows.
    dim->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    shade.a = 0.65f;
    dim->AddComponent<Image>()->color = shade;

    // Picture turns the pointer off for the card, so a press on its bare parts falls through to
    // Dim, which lies under all of it, and still does not reach the screen beneath.
    GameObject* card = Picture("Panel", root, Art("panel"));
    card->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, -6}, {1040, 600});

    GameObject* lock = Picture("Padlock", card, Sprite::FromSvg("gate_padlock", kPadlock), true);
    lock->GetComponent<RectTransform>()->Set({0, 1}, {78, -62}, {84, 92});

    Text* ask = Label("Title", card, 44, true);
    // The side insets of 140 keep the title clear of the padlock, which ends 120 from the left
    // edge, and of the close button, which starts 116 from the right.
    ask->gameObject()->GetComponent<RectTransform>()->Stretch({0, 1}, {1, 1}, 140, -118, 140, 12);
    ask->text = kAskGrownUp[1].Text;
    ask->gameObject()->AddComponent<AutotranslatedText>()->translations = kAskGrownUp;

    GameObject* close = GameObject::Create("Close", card);
    close->AddComponent<RectTransform>()->Set({1, 1}, {-66, -62}, {100, 106});
    close->AddComponent<Image>()->sprite = Art("close");
    // The lambda keeps a plain pointer to the gate. Both live under the same root; a button moved
    // elsewhere could outlast the gate it calls.
    close->AddComponent<Button>()->onClick.Add([gate] { gate->CallbackClose(); });

    Text* challenge = Label("Challenge", card, 76, true);
    // This band runs from 140 to 250 below the card's top; the entry slot, 80 high and centred at
    // 300, starts at 260, just under it.
    challenge->gameObject()->GetComponent<RectTransform>()->Stretch({0, 1}, {1, 1}, 40, -250, 40,
                                                                    140);
    challenge->color = Color::Hex("#4a2f8a");
    // The label is handed over blank: Build never writes the challenge, nor the entered digits
    // further down.
    gate->stringCodeText = challenge;

    // The entry line sits in a soft slot so an empty one still reads as "type here".
    GameObject* slot = GameObject::Create("EntrySlot", card);
    slot->AddComponent<RectTransform>()->Set({0.5f, 1}, {0, -300}, {560, 80});
    auto* slotImage = slot->AddComponent<Image>();
    slotImage->sprite = Sprite::FromSvg(
        "gate_slot",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"560\" height=\"80\"><rect x=\"3\" "
        "y=\"3\" width=\"554\" height=\"74\" rx=\"37\" fill=\"#ffe3a8\" stroke=\"#3b2e4a\" "
        "stroke-width=\"5\"/></svg>");
    slotImage->raycastTarget = false;
    Text* entry = Label("Entered", slot, 54, true);
    entry->gameObject()->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 30, 6, 30, 6);
    gate->numberCodeText = entry;

    // One row, 1 to 9 from the left, as a reader expects them.
    GameObject* row = GameObject::Create("Numbers", card);
    row->AddComponent<RectTransform>()->Set({0.5f, 0}, {0, 120}, {990, 120});
    // Cells step by 104 + 6 = 110, so nine of them fill the row's 990 exactly: the first is
    // centred at 58, the last at 938 and ends at 990. kCell must stay a float and come first in
    // the height, 104 * 136 / 128 = 110.5; 136 / 128 alone would be whole-number division and give
    // 1.
    constexpr float kCell = 104, kGap = 6;
    for (int j = 0; j < 9; ++j) {
        GameObject* b = GameObject::Create("Number" + std::to_string(j + 1), row);
        b->AddComponent<RectTransform>()->Set({0, 0.5f}, {kCell / 2 + 6 + j * (kCell + kGap), 0},
                                              {kCell, kCell * 136 / 128});
        b->AddComponent<Image>()->sprite = DigitButtonArt(j);
        // The button only tints the press; the digit's action runs on the click.
        b->AddComponent<Button>();
        Text* digit = Label("Digit", b, 54, true);
        // The larger bottom inset, 26 against 18, lifts the digit 4 units, because the shadow
        // below puts the disc's centre above the middle of the picture.
        digit->gameObject()->GetComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 20, 26, 20, 18);
        auto* action = b->AddComponent<Menu::ActionOnClickUI>();
        action->text = digit;
        action->image = b->GetComponent<Image>();
        // Buttons are pushed from 1 to 9, so their place in the list gives their digit; keep this
        // order in step with NumberWords.
        gate->numberButtons.push_back(action);
    }
}

}  // namespace

namespace scenes {

void RegisterParentalControl() {
    SceneManager::Register("ParentalControl", Build);
}

}  // namespace scenes
