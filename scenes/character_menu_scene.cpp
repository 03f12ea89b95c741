// A character's own game menu: its colour on the left with the figure standing on its hill, a
// pattern of its lighter colour behind, and big picture cards of its games on the right.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/main.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "menus/character_menu.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/character_looks.h"
#include "scenes/scenes.h"

using namespace wx;
using Menu::CharacterMenu;
using scenes::looks::Card;
using scenes::looks::kLooks;
using scenes::looks::Look;

namespace {

// The tick is drawn twice, first wide and dark, then narrower in white, which leaves a dark
// outline around it.
const char* kCheck = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<circle cx="50" cy="54" r="42" fill="#3f9a45"/>
<circle cx="50" cy="48" r="42" fill="#5cc060" stroke="#3b2e4a" stroke-width="6"/>
<path d="M28 50 L44 66 L74 34" fill="none" stroke="#3b2e4a" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M28 50 L44 66 L74 34" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/></svg>)svg";

// The character's side: its colour from the top to the bottom of the view, a wavy inner edge
// and a hill at the foot for the figure to stand on.
SpritePtr Lateral(const Look& look) {
    // The wavy edge appears in two paths: the closed one fills the side, the open one strokes only
    // the inner edge, so no outline runs along the view's border. A change to the curve has to be
    // made in both.
    std::string svg =
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="460" height="760">)") +
        "<path d=\"M0 0 H360 Q420 95 370 190 T370 380 T370 570 T390 760 H0 Z\" fill=\"" +
        look.main + "\"/>" +
        "<path d=\"M360 0 Q420 95 370 190 T370 380 T370 570 T390 760\" fill=\"none\" "
        "stroke=\"#3b2e4a\" stroke-width=\"6\"/>"
        "<g fill=\"#ffffff\" fill-opacity=\"0.25\"><circle cx=\"70\" cy=\"90\" r=\"34\"/>"
        "<circle cx=\"300\" cy=\"170\" r=\"20\"/><circle cx=\"120\" cy=\"300\" r=\"14\"/>"
        "<circle cx=\"40\" cy=\"420\" r=\"24\"/></g>"
        "<path d=\"M-10 760 V640 Q200 560 430 640 V760 Z\" fill=\"" +
        look.dark +
        "\" stroke=\"#3b2e4a\" stroke-width=\"6\"/>"
        "<ellipse cx=\"210\" cy=\"628\" rx=\"120\" ry=\"18\" fill=\"#ffffff\" "
        "fill-opacity=\"0.3\"/></svg>";
    // The figure's name is part of the sprite's name, so each character's side has its own.
    return Sprite::FromSvg(std::string("lateral_") + look.figure, svg);
}

// White shapes tinted by the character's pattern colour: rings, dots and little stars.
std::string PatternSvg() {
    std::string body;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 16; ++col) {
            // Odd rows shift by half a column: row 0 starts at x = 70, row 1 at x = 135.
            float x = 70.0f + col * 130.0f + (row % 2) * 65.0f;
            float y = 70.0f + row * 130.0f;
            char buf[260];
            switch ((row * 3 + col) % 3) {
                case 0:
                    // The buffer has to hold the whole element, because snprintf cuts longer text
                    // and a cut tag would break the SVG.
                    std::snprintf(buf, sizeof buf,
                                  "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"20\" fill=\"none\" "
                                  "stroke=\"#fff\" stroke-width=\"10\"/>",
                                  x, y);
                    break;
                case 1:
                    std::snprintf(buf, sizeof buf,
                                  "<circle cx=\"%.0f\" cy=\"%.0f\" r=\"13\" fill=\"#fff\"/>", x, y);
                    break;
                default:
                    // The path starts at the star's top point and the star is 41 high, so raising
                    // it by 22 centres it on the row like the circles.
                    std::snprintf(buf, sizeof buf,
                                  "<path d=\"M%.0f %.0f l7 14 l15 2 l-11 10 l3 15 l-14 -7 l-14 7 "
                                  "l3 -15 l-11 -10 l15 -2 z\" fill=\"#fff\"/>",
                                  x, y - 22);
                    break;
            }
            body += buf;
        }
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="2080" height="780">)" + body +
           "</svg>";
}

// Makes a square game button whose position counts from the middle of the parent's right edge, so
// a negative x leads into the view. The id is the button's index in the menu's gameButtons.
Image* ButtonImage(const std::string& name, GameObject* parent, Vec2 pos, float size, int id) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({1, 0.5f}, pos, {size, size});
    auto* img = go->AddComponent<Image>();
    img->preserveAspect = true;
    go->AddComponent<Menu::CharacterMenuButton>()->id = id;
    return img;
}

Image* CheckImage(GameObject* button, float size) {
    GameObject* go = GameObject::Create("Check", button);
    // Sits at the button's top right corner, moved inwards by a fifth of its size: 17.6 units for
    // a mark of 88.
    go->AddComponent<RectTransform>()->Set({1, 1}, {-size * 0.2f, -size * 0.2f}, {size, size});
    auto* img = go->AddComponent<Image>();
    // The mark must not take the press meant for the button beneath it.
    img->raycastTarget = false;
    // Starts hidden, so a game shows no check mark until something activates it.
    go->SetActive(false);
    return img;
}

// Creates the scene's objects first, then one configuration per look, and at the end gives the
// menu the renderers, figure and camera it works with.
void Build(Scene) {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();

    GameObject* pattern = GameObject::Create("Pattern");
    auto* pr = pattern->AddComponent<SpriteRenderer>();
    pr->sprite = Sprite::FromSvg("character_pattern", PatternSvg());
    // The sizes here and for the side below are the SVG sizes at 100 pixels per world unit, so the
    // pictures keep their proportions. The sorting orders put the pattern behind the side.
    pr->size = {20.8f, 7.8f};
    pr->sortingOrder = -100;

    GameObject* lateral = GameObject::Create("Lateral");
    auto* lr = lateral->AddComponent<SpriteRenderer>();
    // No sprite is set here, since each configuration brings its own side picture.
    lr->size = {4.6f, 7.6f};
    lr->sortingOrder = -50;

    Wallet::Create();

    GameObject* canvas = GameObject::Create("Canvas");
    // Scales the canvas by the view's height, so only its width changes with the aspect ratio. The
    // card layout below relies on this when it takes the width as 750 times the aspect.
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;

    GameObject* figure = GameObject::Create("Figure", canvas);
    figure->AddComponent<RectTransform>()->Set({0, 0.5f}, {225, -45}, {400, 520});
    auto* sg = figure->AddComponent<SkeletonGraphic>();
    auto* spine = figure->AddComponent<CharacterMenuSpine>();
    spine->clickSound = ProgramSounds::LoadShared().goodAnswer;

    GameObject* buttons = GameObject::Create("Buttons", canvas);
    buttons->AddComponent<RectTransform>()->Stretch();
    GameObject* host = GameObject::Create("CharacterMenu");
    auto* menu = host->AddComponent<CharacterMenu>();
    std::vector<Ref<RectTransform>> cards;
    // Buttons, check marks and cards are filled with the same index. The positions in the layout
    // below follow this order, with the large button last at index 4.
    for (int i = 0; i < 4; ++i) {
        Image* b = ButtonImage("Game" + std::to_string(i), buttons, {}, 230, i);
        menu->gameButtons[i] = b;
        menu->checkImages[i] = CheckImage(b->gameObject(), 88);
        cards.push_back(b->gameObject()->GetComponent<RectTransform>());
    }
    Image* large = ButtonImage("Game4", buttons, {}, 440, 4);
    menu->gameButtons[4] = large;
    menu->checkImages[4] = CheckImage(large->gameObject(), 120);
    cards.push_back(large->gameObject()->GetComponent<RectTransform>());

    // The character's side keeps to the view's left edge, under the figure that the canvas
    // keeps there; the cards sit in the middle of the space the side leaves free.
    ScreenLayout::Add(host, [lateral = Ref<GameObject>(lateral), cards] {
        // Half the view's width in world units, for a view 7.5 units high. The side is 4.6 wide
        // and its centre is placed 2.25 from the edge, so 0.05 hangs outside and no gap shows.
        const float hw = 3.75f * Screen::aspect();
        // The lambda holds its own copies of the references, so it can run after Build has
        // returned, and it tests each one before use.
        if (GameObject* l = lateral.get()) l->transform().localPosition = {-hw + 2.25f, 0};
        // At 16:9 the canvas is about 1333 wide, which leaves 893 free and puts cx near -447. At
        // 4:3 half the free space is 280, so the minimum of 285 applies; it keeps the right column
        // 40 units inside the edge (-285 + 130 + 115 = -40).
        const float free = 750.0f * Screen::aspect() - 440.0f;
        const float cx = -std::max(285.0f, free / 2);
        // Four cards form a two by two grid around cx; the large card takes the grid's centre, as
        // -5 is midway between 130 and -140.
        const Vec2 at[5] = {
            {cx - 130, 130}, {cx + 130, 130}, {cx - 130, -140}, {cx + 130, -140}, {cx, -5}};
        for (size_t i = 0; i < cards.size(); ++i)
            if (RectTransform* r = cards[i].get()) r->anchoredPosition = at[i];
    });

    // One sprite is made once and shared by all the configurations.
    auto check = Sprite::FromSvg("menu_check", kCheck);
    for (const Look& look : kLooks) {
        CharacterMenu::CharacterMenuConfig c;
        c.name = look.name;
        std::string low = look.figure;
        // The keys are built from the figure's name, for example brann_greeting_long, so a new
        // look needs narrations named in the same way.
        c.narrationLong = ManagerSound::NarrationKey(low + "_greeting_long");
        c.narrationShort = ManagerSound::NarrationKey(low + "_greeting_short");
        for (const std::string& g : look.games) {
            // The sprite and the scene are added together, so an index means the same game in both
            // lists. When Exists is false for Maze, its scene entry becomes _Maze.
            c.gameButtonSprites.push_back(Card(look, g));
            // A game whose scene is not in the program yet stays on the menu, greyed out.
            c.gameScenes.push_back(SceneManager::Exists(g) ? g : "_" + g);
        }
        // A character with one game shows it on the large button, whose id is 4: the menu reads
        // its scene from there (its check mark from the first entry).
        if (c.gameScenes.size() == 1) {
            // For Marro the list becomes Puzzle, three placeholders and Puzzle again, while
            // gameButtonSprites keeps its single card.
            const std::string only = c.gameScenes[0];
            c.gameScenes = {only, "_", "_", "_", only};
        }
        c.spine = SkeletonData::Figure(look.figure);
        c.backgroundColor = Color::Hex(look.background);
        c.pattternColor = Color::Hex(look.pattern);
        c.lateral = Lateral(look);
        c.check = check;
        // `c` is moved from here, so its fields have to be complete before this line.
        menu->characterConfigs.push_back(std::move(c));
    }
    menu->characterSelected = 0;
    menu->backgroundMusic = ProgramSounds::MenuMusic();
    menu->spine = sg;
    menu->lateral = lr;
    menu->pattern = pr;
    menu->cam = cam;
}

}  // namespace

namespace scenes {

// Passes Build on without calling it, so registering creates no objects.
void RegisterCharacterMenu() {
    SceneManager::Register("CharacterMenu", Build);
}

}  // namespace scenes
