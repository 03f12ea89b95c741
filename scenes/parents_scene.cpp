// The parents' page: a title bar, a column of section tabs on the left and the open section on
// a card beside them. Sections: each game's progress grouped by character, the three volumes,
// the play-time limit, the child lock, the fresh start, and the language and privacy links.
#include <string>
#include <vector>

#include "core/main.h"
#include "core/manager_sound.h"
#include "core/parents_settings.h"
#include "core/program_sounds.h"
#include "links/url_button.h"
#include "localization/autotranslated_text.h"
#include "menus/parents_page.h"
#include "menus/volume_slider.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/character_looks.h"
#include "scenes/overlay_art.h"
#include "scenes/parents_texts.h"
#include "scenes/scenes.h"

using namespace wx;
using Menu::ParentsPage;

namespace {

using scenes::overlays::Art;
using scenes::overlays::kInk;
using scenes::overlays::Picture;
namespace txt = scenes::parents;

// The result is used without a null check, so the object must already have its RectTransform;
// Node, Picture and Label all add one.
RectTransform* Rect(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

// A rounded block with the darker base under it, drawn at the size it is shown.
SpritePtr Block(const std::string& name, int w, int h, const char* fill, const char* base,
                int radius = 28) {
    std::string W = std::to_string(w), H = std::to_string(h), R = std::to_string(radius);
    // Face and base are both h - 12 tall, the base 6 lower. For a tab of 300 by 92 the face spans
    // y 3 to 83 and the base 9 to 89, which leaves a lip of 6. The margin of 3 also holds the
    // outer half of the 5 wide stroke, 2.5, inside the picture.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + W + "\" height=\"" +
                      H + "\" viewBox=\"0 0 " + W + " " + H + "\">" +
                      "<rect x=\"3\" y=\"9\" width=\"" + std::to_string(w - 6) + "\" height=\"" +
                      std::to_string(h - 12) + "\" rx=\"" + R + "\" fill=\"" + base + "\"/>" +
                      "<rect x=\"3\" y=\"3\" width=\"" + std::to_string(w - 6) + "\" height=\"" +
                      std::to_string(h - 12) + "\" rx=\"" + R + "\" fill=\"" + fill +
                      "\" stroke=\"" + kInk + "\" stroke-width=\"5\"/></svg>";
    // The name carries neither size nor colour, so blocks that differ need different names, as
    // with "tab_on" and "tab_off".
    return Sprite::FromSvg("parents_" + name, svg);
}

// Makes a text that fills its parent; callers that want margins or a fixed box set its rect again
// afterwards. With texts it follows the translations, without them it starts empty and keeps what
// code writes into it.
Text* Label(GameObject* parent, const char* name, const txt::Texts& texts, float size,
            TextAnchor align = TextAnchor::MiddleLeft, bool bold = false) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Stretch();
    auto* t = go->AddComponent<Text>();
    // Entry 1 gives the words shown at first, so a list that is not empty must hold at least two
    // entries.
    t->text = texts.empty() ? "" : texts[1].Text;
    t->fontSize = size;
    t->bold = bold;
    t->bestFit = true;
    t->alignment = align;
    t->color = Color::Hex(kInk);
    // Left off when there are no texts, so that nothing translates over words the page writes
    // itself.
    if (!texts.empty()) go->AddComponent<AutotranslatedText>()->translations = texts;
    return t;
}

// For words made while the page runs, such as counts, the volume's value and the lock's state. The
// page or the slider keeps the returned Text and writes to it.
Text* PlainLabel(GameObject* parent, const char* name, float size, TextAnchor align) {
    return Label(parent, name, {}, size, align);
}

GameObject* Node(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

// A pressable block with a label on it.
GameObject* BlockButton(const char* name, GameObject* parent, const SpritePtr& art,
                        const txt::Texts& texts, float size) {
    // No action is attached here: the caller adds an onClick handler, or a UrlButton as the
    // privacy button does.
    GameObject* go = Node(name, parent);
    go->AddComponent<Image>()->sprite = art;
    go->AddComponent<Button>();
    Text* t = Label(go, "Label", texts, size, TextAnchor::MiddleCenter, true);
    // One line, made smaller where a language's word is long.
    t->wrap = false;
    // The margin is 12 at the bottom and 8 at the top, which lifts the words off the lip and onto
    // the face.
    Rect(t->gameObject())->Stretch({0, 0}, {1, 1}, 18, 12, 18, 8);
    return go;
}

// Progress: one row per character in its colour, each game's card with a check mark when won
// and the number of won plays; the final game sits with the last character's one game.
void ProgressSection(GameObject* content, ParentsPage* page) {
    SpritePtr check = Art("check");
    // Rows are 108 tall at a step of 116, so the five start at 20, 136, 252, 368 and 484 below the
    // top. The last ends at 592, inside the card's 620.
    float y = -20;
    for (int c = 0; c < 5; ++c) {
        const scenes::looks::Look& look = scenes::looks::kLooks[c];
        GameObject* row = Node(look.name, content);
        Rect(row)->Set({0, 1}, {30, y}, {900, 108}, {0, 1});
        GameObject* name = Node("Name", row);
        Rect(name)->Set({0, 0.5f}, {0, 0}, {150, 84}, {0, 0.5f});
        name->AddComponent<Image>()->sprite =
            Block(std::string("name_") + look.figure, 150, 84, look.main, look.dark, 40);
        Text* n = PlainLabel(name, "Label", 30, TextAnchor::MiddleCenter);
        n->text = look.name;
        n->bold = true;
        Rect(n->gameObject())->Stretch({0, 0}, {1, 1}, 8, 12, 8, 6);
        // A copy, so that adding the final game below does not change the shared table of looks.
        std::vector<std::string> keys = look.games;
        if (c == 4) keys.push_back("Rainbow");
        // Tiles start after the 150 wide name and are 180 wide at a step of 182. Four of them end
        // at 170 + 3 * 182 + 180 = 896, just inside the row's 900, so a fifth would not fit.
        float x = 170;
        for (const std::string& key : keys) {
            GameObject* tile = Node(key.c_str(), row);
            Rect(tile)->Set({0, 0.5f}, {x, 0}, {180, 100}, {0, 0.5f});
            GameObject* card = Picture("Card", tile, scenes::looks::Card(look, key));
            Rect(card)->Set({0, 0.5f}, {0, 0}, {94, 94}, {0, 0.5f});
            // Hung on the card's bottom right corner and pushed 6 out and 4 down, so it overlaps
            // the edge of the picture.
            GameObject* mark = Picture("Won", card, check);
            Rect(mark)->Set({1, 0}, {6, -4}, {44, 46}, {1, 0});
            GameObject* wins = Node("Wins", tile);
            Rect(wins)->Set({0, 0.5f}, {100, 0}, {80, 60}, {0, 0.5f});
            Text* w = PlainLabel(wins, "Label", 26, TextAnchor::MiddleLeft);
            // The page finds a game's count and check mark through this entry, so the key must be
            // the one the game is known by elsewhere. Text and mark are given no state here.
            page->games.push_back({key, w, mark});
            x += 182;
        }
        y -= 116;
    }
    // The counts start empty; the page gets the wording here, in all its languages, to fill them
    // with.
    page->winsFormat = txt::kWins;
}

// The three volumes, each heard as it moves: the page's music plays, the voice says a line,
// an effect sounds.
void SoundSection(GameObject* content) {
    struct Row {
        const char* name;
        int type;
        const txt::Texts* label;
        const char* colour;
        const char* dark;
    };
    // One entry makes one row, top to bottom. The type is what ties a row to its volume, and the
    // name also goes into the name of the fill's sprite, so it must differ from row to row.
    const Row rows[] = {
        {"Music", ManagerSound::TYPE_BACKGROUND, &txt::kMusic, "#4aa3f0", "#2f7fc8"},
        {"Voice", ManagerSound::TYPE_NARRATION, &txt::kVoice, "#ffc83d", "#e8a317"},
        {"Effects", ManagerSound::TYPE_EFFECT, &txt::kEffects, "#5cc060", "#3f9a45"},
    };
    // Drawn once at the bar's own size of 560 by 56 and shared by the three rows.
    SpritePtr track = Block("track", 560, 56, "#efe5ff", "#c9aef0", 24);
    SpritePtr knob = Sprite::FromSvg(
        "parents_knob",
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="96">)") +
            R"(<circle cx="45" cy="52" r="38" fill="#c9472b"/>)" +
            R"(<circle cx="45" cy="45" r="38" fill="#f06543" stroke="#3b2e4a" stroke-width="5"/>)" +
            R"(<circle cx="33" cy="32" r="9" fill="#ffffff" opacity="0.4"/></svg>)");
    // Rows are 120 tall at a step of 140, so they start at 60, 200 and 340; the last ends at 460
    // and the hint follows at 500.
    float y = -60;
    for (const Row& r : rows) {
        GameObject* row = Node(r.name, content);
        Rect(row)->Set({0, 1}, {40, y}, {880, 120}, {0, 1});
        Text* label = Label(row, "Label", *r.label, 40, TextAnchor::MiddleLeft, true);
        Rect(label->gameObject())->Set({0, 0.5f}, {0, 0}, {190, 70}, {0, 0.5f});

        GameObject* bar = Node("Slider", row);
        Rect(bar)->Set({0, 0.5f}, {200, 0}, {560, 56}, {0, 0.5f});
        bar->AddComponent<Image>()->sprite = track;
        GameObject* fillGo = Node("Fill", bar);
        // The margins take 16 from the width and 22 from the height of the bar, leaving 544 by 34,
        // the size the fill's block is drawn at. Changing the bar or the margins means changing
        // that block too.
        Rect(fillGo)->Stretch({0, 0}, {1, 1}, 8, 14, 8, 8);
        auto* fill = fillGo->AddComponent<Image>();
        fill->sprite = Block(std::string("fill_") + r.name, 544, 34, r.colour, r.dark, 16);
        // A horizontal fill lets the slider show part of the bar through the image's fill, with no
        // change to its rect.
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        // The fill and the knob both let the pointer through, so a press on either lands on the
        // bar, which carries the slider.
        fill->raycastTarget = false;
        GameObject* knobGo = Picture("Knob", bar, knob);
        Rect(knobGo)->Set({1, 0.5f}, {0, 0}, {84, 90});
        auto* slider = bar->AddComponent<Menu::VolumeSlider>();
        slider->type = r.type;
        slider->fill = fill;
        slider->knob = Rect(knobGo);

        GameObject* value = Node("Value", row);
        Rect(value)->Set({0, 0.5f}, {790, 0}, {110, 60}, {0, 0.5f});
        slider->valueText = PlainLabel(value, "Label", 34, TextAnchor::MiddleRight);
        // The voice and the effects get a sound to try the volume with; the music row leaves
        // sample unset.
        if (r.type == ManagerSound::TYPE_NARRATION)
            slider->sample = [] { ManagerSound::PlayNarration("hello"); };
        else if (r.type == ManagerSound::TYPE_EFFECT)
            slider->sample = [] {
                // Main is looked up each time the sample plays, not captured when the page is
                // built, and without one the effect is skipped.
                if (Main* m = Main::Instance()) ManagerSound::PlayEffect(m->goodAnswer);
            };
        y -= 140;
    }
    GameObject* hint = Node("Hint", content);
    Rect(hint)->Set({0, 1}, {40, -500}, {880, 70}, {0, 1});
    Label(hint, "Label", txt::kSoundHint, 28, TextAnchor::MiddleLeft);
}

// Makes one button per entry of ParentsSettings::kLimits, then the line for the time played today
// and the hint. The page gets the buttons, both button pictures and the format it needs to update
// them.
void PlayTimeSection(GameObject* content, ParentsPage* page) {
    GameObject* title = Node("Title", content);
    Rect(title)->Set({0, 1}, {40, -40}, {880, 70}, {0, 1});
    Label(title, "Label", txt::kLimitTitle, 42, TextAnchor::MiddleLeft, true);
    // Both pictures must be set before the loop, because each button starts with choiceOff.
    page->choiceOn = Block("choice_on", 160, 110, "#9b6bde", "#7646b8", 30);
    page->choiceOff = Block("choice_off", 160, 110, "#fff8ec", "#e2d6c2", 30);
    float x = 40;
    for (size_t i = 0; i < ParentsSettings::kLimits.size(); ++i) {
        int minutes = ParentsSettings::kLimits[i];
        txt::Texts label = txt::kLimitOff;
        if (minutes > 0) {
            // Copied first, since the number is written into every translation and the shared
            // kMinutes has to keep its "{n}" for the next button.
            label = txt::kMinutes;
            // Every translation must contain "{n}": if find came back with npos, replace would
            // throw std::out_of_range. For a limit of 30 the three characters "{n}" turn into
            // "30", and the button is named Limit30.
            for (auto& t : label) t.Text.replace(t.Text.find("{n}"), 3, std::to_string(minutes));
        }
        std::string name = "Limit" + std::to_string(minutes);
        GameObject* b = BlockButton(name.c_str(), content, page->choiceOff, label, 32);
        Rect(b)->Set({0, 1}, {x, -140}, {160, 110}, {0, 1});
        // The callback gets the place in kLimits, not the minutes. limitButtons is filled in the
        // same order, so one index serves for both.
        b->GetComponent<Button>()->onClick.Add([page, i] { page->CallbackLimit(int(i)); });
        page->limitButtons.push_back(b->GetComponent<Image>());
        x += 176;
    }
    GameObject* played = Node("Played", content);
    Rect(played)->Set({0, 1}, {40, -290}, {880, 60}, {0, 1});
    // Starts empty; playedFormat is the translated pattern that goes with it.
    page->playedText = PlainLabel(played, "Label", 34, TextAnchor::MiddleLeft);
    page->playedFormat = txt::kPlayedToday;
    GameObject* hint = Node("Hint", content);
    Rect(hint)->Set({0, 1}, {40, -380}, {880, 120}, {0, 1});
    Label(hint, "Label", txt::kLimitHint, 30, TextAnchor::UpperLeft);
}

// The shackle is drawn twice, 26 wide in the dark ink and then 14 wide in lilac, which leaves an
// outline of 6 on each side, like the body's. The body comes last and hides the shackle's feet,
// which reach y 92 while the body starts at 88.
const char* kPadlock = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<path d="M62 92 V66 A38 38 0 0 1 138 66 V92" fill="none" stroke="#3b2e4a" stroke-width="26" stroke-linecap="round"/>
<path d="M62 92 V66 A38 38 0 0 1 138 66 V92" fill="none" stroke="#c9aef0" stroke-width="14" stroke-linecap="round"/>
<rect x="36" y="88" width="128" height="96" rx="26" fill="#9b6bde" stroke="#3b2e4a" stroke-width="6"/>
<circle cx="100" cy="128" r="14" fill="#3b2e4a"/><rect x="94" y="130" width="12" height="30" rx="6" fill="#3b2e4a"/></svg>)svg";
// Here the right leg stops short at y 60, and the shackle is turned 18 degrees to the left about
// its left foot, then moved down 8. That foot stays hidden in the body while the free end hangs
// near (124, 46), well above the body's top at 88.
const char* kPadlockOpen = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
<path d="M62 92 V54 A38 38 0 0 1 138 54 V60" fill="none" stroke="#3b2e4a" stroke-width="26" stroke-linecap="round" transform="translate(0 8) rotate(-18 62 92)"/>
<path d="M62 92 V54 A38 38 0 0 1 138 54 V60" fill="none" stroke="#e2d6c2" stroke-width="14" stroke-linecap="round" transform="translate(0 8) rotate(-18 62 92)"/>
<rect x="36" y="88" width="128" height="96" rx="26" fill="#fff8ec" stroke="#3b2e4a" stroke-width="6"/>
<circle cx="100" cy="128" r="14" fill="#3b2e4a"/><rect x="94" y="130" width="12" height="30" rx="6" fill="#3b2e4a"/></svg>)svg";

// Hands the page both pictures and both wordings of the lock, along with the image and the text
// that show them, so that it can switch the two together.
void LockSection(GameObject* content, ParentsPage* page) {
    GameObject* lock = Node("Lock", content);
    Rect(lock)->Set({0, 1}, {60, -50}, {200, 200}, {0, 1});
    page->lockOn = Sprite::FromSvg("parents_lock_on", kPadlock);
    page->lockOff = Sprite::FromSvg("parents_lock_off", kPadlockOpen);
    // The open padlock is only the starting picture; the state text starts empty.
    lock->AddComponent<Image>()->sprite = page->lockOff;
    lock->AddComponent<Button>()->onClick.Add([page] { page->CallbackLock(); });
    page->lockButton = lock->GetComponent<Image>();
    GameObject* state = Node("State", content);
    Rect(state)->Set({0, 1}, {300, -90}, {600, 110}, {0, 1});
    // A plain label, because its words change with the lock and a fixed list of translations would
    // hold only one of the two states.
    page->lockText = PlainLabel(state, "Label", 44, TextAnchor::MiddleLeft);
    page->lockText->bold = true;
    page->lockOnText = txt::kLockOn;
    page->lockOffText = txt::kLockOff;
    GameObject* hint = Node("Hint", content);
    Rect(hint)->Set({0, 1}, {60, -300}, {840, 200}, {0, 1});
    Label(hint, "Label", txt::kLockHint, 32, TextAnchor::UpperLeft);
}

// Erasing takes two steps: the button calls CallbackFreshStart, and the answer to the question
// comes back through CallbackConfirmFreshStart.
void FreshSection(GameObject* content, ParentsPage* page) {
    GameObject* hint = Node("Hint", content);
    Rect(hint)->Set({0, 1}, {60, -50}, {840, 170}, {0, 1});
    // Kept by the page together with freshFailed, a second wording for this same place.
    page->freshText = Label(hint, "Label", txt::kFreshHint, 34, TextAnchor::UpperLeft);
    page->freshFailed = txt::kFreshFailed;
    GameObject* erase =
        BlockButton("Erase", content, Block("erase", 420, 120, "#f06543", "#c9472b", 40),
                    txt::kFreshButton, 38);
    Rect(erase)->Set({0.5f, 1}, {0, -300}, {420, 120}, {0.5f, 1});
    erase->GetComponent<Button>()->onClick.Add([page] { page->CallbackFreshStart(); });

    // The confirmation covers the whole page until it is answered.
    GameObject* confirm = Node("Confirm", page->gameObject());
    // It hangs from the page's root and not from content, so it can cover the title and the tabs
    // as well. The margins of -8 carry it past the edges.
    Rect(confirm)->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    shade.a = 0.55f;
    confirm->AddComponent<Image>()->color = shade;
    // The card is a Picture and lets the pointer through, so a tap beside the buttons falls on the
    // shade behind it.
    GameObject* card =
        Picture("Card", confirm, Block("confirm", 640, 340, "#fff8ec", "#e2d6c2", 36));
    Rect(card)->Set({0.5f, 0.5f}, {0, 0}, {640, 340});
    GameObject* ask = Node("Ask", card);
    Rect(ask)->Set({0.5f, 1}, {0, -40}, {560, 110}, {0.5f, 1});
    Label(ask, "Label", txt::kFreshAsk, 44, TextAnchor::MiddleCenter, true);
    GameObject* yes =
        BlockButton("Yes", card, Block("yes", 250, 110, "#f06543", "#c9472b", 34), txt::kYes, 34);
    // The centres are 140 either side of the middle and the buttons 250 wide, which leaves 30
    // between them.
    Rect(yes)->Set({0.5f, 0}, {-140, 50}, {250, 110}, {0.5f, 0});
    yes->GetComponent<Button>()->onClick.Add([page] { page->CallbackConfirmFreshStart(true); });
    GameObject* no =
        BlockButton("No", card, Block("no", 250, 110, "#5cc060", "#3f9a45", 34), txt::kNo, 34);
    Rect(no)->Set({0.5f, 0}, {140, 50}, {250, 110}, {0.5f, 0});
    no->GetComponent<Button>()->onClick.Add([page] { page->CallbackConfirmFreshStart(false); });
    page->confirm = confirm;
}

// Both buttons are centred and 130 tall; the first ends at 90 + 130 = 220 and the second starts at
// 270.
void MoreSection(GameObject* content, ParentsPage* page) {
    GameObject* language =
        BlockButton("Language", content, Block("language", 520, 130, "#4aa3f0", "#2f7fc8", 40),
                    txt::kLanguage, 38);
    Rect(language)->Set({0.5f, 1}, {0, -90}, {520, 130}, {0.5f, 1});
    language->GetComponent<Button>()->onClick.Add([page] { page->CallbackLanguage(); });
    // Hangs over the button's left edge. Being a Picture it takes no taps, so pressing the globe
    // presses the button beneath.
    GameObject* globe = Picture("Globe", language, Art("globe"));
    Rect(globe)->Set({0, 0.5f}, {-40, 4}, {90, 90});
    // The privacy page as the side menu opens it.
    GameObject* privacy =
        BlockButton("Privacy", content, Block("privacy", 520, 130, "#3fc1b0", "#1f8a7c", 40),
                    txt::kPrivacy, 38);
    Rect(privacy)->Set({0.5f, 1}, {0, -270}, {520, 130}, {0.5f, 1});
    // The address comes from UrlButton's own constant, and no callback of the page is involved.
    privacy->AddComponent<UrlButton>()->url = UrlButton::kPrivacyPolicy;
}

// Creates the canvas and the page component first, because the sections write into the page's
// fields while they are built. Siblings are drawn in the order they are made, so the backdrop
// comes first and the title, close button, card and tabs lie over it.
void Build(Scene) {
    GameObject* root = GameObject::Create("Parents");
    root->AddComponent<Canvas>();
    auto* page = root->AddComponent<ParentsPage>();
    page->music = ProgramSounds::MenuMusic();

    GameObject* back = Node("Backdrop", root);
    Rect(back)->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    back->AddComponent<Image>()->color = Color::Hex("#efe5ff");

    GameObject* title = Node("Title", root);
    // Anchored to the top edge: the band runs from 14 to 100 below it, and stops 150 short of the
    // right side to leave room for the close button.
    Rect(title)->Stretch({0, 1}, {1, 1}, 40, -100, 150, 14);
    Label(title, "Label", txt::kTitle, 54, TextAnchor::MiddleLeft, true);

    GameObject* close = Node("Close", root);
    Rect(close)->Set({1, 1}, {-70, -58}, {100, 106});
    close->AddComponent<Image>()->sprite = Art("close");
    close->AddComponent<Button>()->onClick.Add([page] { page->CallbackClose(); });

    GameObject* card = Picture("Card", root, Block("card", 960, 620, "#fff8ec", "#e2d6c2", 40));
    // Placed from the bottom left corner. The tabs span x 28 to 328, so the card at 350 leaves a
    // gap of 22.
    Rect(card)->Set({0, 0}, {350, 18}, {960, 620}, {0, 0});

    // Set before the loop, since each tab is made with the tabOff picture.
    page->tabOn = Block("tab_on", 300, 92, "#9b6bde", "#7646b8", 30);
    page->tabOff = Block("tab_off", 300, 92, "#fff8ec", "#e2d6c2", 30);
    struct Entry {
        const char* name;
        const txt::Texts* label;
        void (*build)(GameObject*, ParentsPage*);
    };
    // The order here is the order of the tabs and of page->sections. SoundSection needs nothing
    // from the page, so a lambda without captures gives it the signature that build expects.
    const Entry entries[] = {
        {"Progress", &txt::kTabProgress, ProgressSection},
        {"Sound", &txt::kTabSound, [](GameObject* c, ParentsPage*) { SoundSection(c); }},
        {"PlayTime", &txt::kTabPlayTime, PlayTimeSection},
        {"ChildLock", &txt::kTabLock, LockSection},
        {"FreshStart", &txt::kTabFresh, FreshSection},
        {"More", &txt::kTabMore, MoreSection},
    };
    GameObject* tabs = Node("Tabs", root);
    Rect(tabs)->Stretch();
    // Tabs are 92 tall at a step of 102, so the first three start at 122, 224 and 326 below the
    // top.
    float y = -122;
    int index = 0;
    for (const Entry& e : entries) {
        GameObject* tab = BlockButton(e.name, tabs, page->tabOff, *e.label, 32);
        Rect(tab)->Set({0, 1}, {28, y}, {300, 92}, {0, 1});
        // The index is captured by value, so each tab keeps its own number while the loop's
        // counter goes on.
        tab->GetComponent<Button>()->onClick.Add([page, index] { page->ShowSection(index); });
        // Each section gets its own object stretched over the same card, so they lie on top of one
        // another and all are built here, before any tab is pressed.
        GameObject* content = Node(e.name, card);
        Rect(content)->Stretch();
        e.build(content, page);
        // One push for each step of index, so sections[index] belongs to the tab that calls
        // ShowSection(index). Skipping an entry without its index would shift the tabs after it.
        page->sections.push_back({e.name, tab->GetComponent<Image>(), content});
        y -= 102;
        ++index;
    }
    // FreshSection makes the confirmation in the middle of the loop; moving it last keeps it over
    // the card and tabs whatever a later section adds to the root. The check allows for a page
    // built without that section.
    if (page->confirm) page->confirm->transform().SetAsLastSibling();
}

}  // namespace

namespace scenes {

// Only ties the name "Parents" to Build; the name is what the scene is loaded by.
void RegisterParents() {
    SceneManager::Register("Parents", Build);
}

}  // namespace scenes
