// Marro's jigsaw: the board on a lilac table, the list of pieces down the right with the menu
// and hint buttons under it, and the menu of pictures and sizes over everything when opened.
// Nine pictures (the five friends at play, their picnic, a farm, the sea, space) and five
// sizes from 4 to 12 pieces.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "games/puzzle/board_factory.h"
#include "games/puzzle/carried_piece.h"
#include "games/puzzle/controller.h"
#include "games/puzzle/hand_mirror.h"
#include "games/puzzle/image_menu_item.h"
#include "games/puzzle/piece_cut.h"
#include "games/puzzle/puzzle.h"
#include "games/puzzle/puzzle_camera_fixer.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/gradient.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "util/grid_layout_resize.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/puzzle/assets/";
// The menu shows the pictures in this order, three to a row. Each name is a file under pictures/
// without its ending: "farm" loads games/puzzle/assets/pictures/farm.svg.
const char* const kPictures[] = {"marro_kite",   "brann_ball", "sola_garden",
                                 "pim_balloons", "tobo_pond",  "friends_picnic",
                                 "farm",         "sea",        "space"};
const char* const kConfettiColours[] = {"#f06543", "#ffc83d", "#4aa3f0", "#5cc060", "#9b6bde"};

SpritePtr Art(const std::string& name, float ppu = 100) {
    return Sprite::Load(std::string(kAssets) + name + ".svg", ppu);
}

// A rounded panel drawn at exactly the size it is shown, so its corners stay round.
SpritePtr Panel(const std::string& name, int w, int h, const char* fill) {
    // The rectangle is inset by 4 because half of its 5 wide stroke, 2.5, lies outside it: at 320
    // wide it runs from 4 to 316 and the border stays inside the image.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) +
                      " " + std::to_string(h) + "\"><rect x=\"4\" y=\"4\" " + "width=\"" +
                      std::to_string(w - 8) + "\" height=\"" + std::to_string(h - 8) +
                      "\" rx=\"32\" fill=\"" + fill +
                      "\" stroke=\"#3b2e4a\" stroke-width=\"5\"/></svg>";
    return Sprite::FromSvg(name, svg);
}

GameObject* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set(anchor, pos, size, pivot);
    return go;
}

Button* MakeButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size,
                   const std::string& art) {
    GameObject* go = Box(parent, name, anchor, pos, {size, size});
    auto* img = go->AddComponent<Image>();
    img->sprite = Art(art);
    img->preserveAspect = true;
    // Pixels fainter than a tenth do not take the pointer, so the transparent parts of the square
    // around the art are not clickable.
    img->alphaHitTestMinimumThreshold = 0.1f;
    return go->AddComponent<Button>();
}

const AudioClipPtr& PieceSound() {
    // Made at the first call and shared from then on, so building the scene again does not
    // synthesise it a second time.
    static const AudioClipPtr clip = Synth::Pop();
    return clip;
}

GameObject* Confetti(GameObject* parent) {
    GameObject* root = GameObject::Create("Confetti", parent);
    root->transform().localPosition = {0, 3.1f};
    SpritePtr bit = Art("confetti");
    // One system per colour, since each is given a single startColor. Together they emit 5 * 14 =
    // 70 bits a second, and with lives of 2.5 to 3.5 seconds about 210 are in the air at once.
    for (const char* colour : kConfettiColours) {
        GameObject* go = GameObject::Create(std::string("Confetti") + colour, root);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->sprite = bit;
        ps->playOnAwake = true;
        ps->rateOverTime = 14;
        ps->sortingOrder = 80;
        ps->startLifetime = {2.5f, 3.5f};
        ps->startSpeed = {0.5f, 2.0f};
        ps->startSize = {0.14f, 0.24f};
        ps->direction = -90;
        ps->spread = 70;
        ps->radius = 3.6f;
        ps->gravity = {0, -1.2f};
        ps->drag = 0.3f;
        ps->rotationSpeed = {-300.0f, 300.0f};
        ps->startColor = Color::Hex(colour);
        // White keys leave each system's colour alone; only the alpha changes, full for the first
        // 80 percent of a life and then fading out, which is the last 0.6 seconds of a 3 second
        // one.
        ps->colorOverLifetime = Gradient({{0.0f, Color(1, 1, 1)}, {1.0f, Color(1, 1, 1)}},
                                         {{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}});
    }
    return root;
}

// The list of pieces down the right edge, with the menu and hint buttons below it.
void PiecesPanel(GameObject* canvas, Puzzle::Controller* c) {
    GameObject* panel = Box(canvas, "PiecesPanel", {1, 0.5f}, {-172, 0}, {320, 730});
    panel->AddComponent<Image>()->sprite = Panel("puzzle_list_panel", 320, 730, "#ece0ff");

    // Two columns of square cells as wide as the list allows: at 280 four rows (eight pieces)
    // show whole.
    GameObject* list = Box(panel, "List", {0.5f, 1}, {0, -14}, {280, 560}, {0.5f, 1});
    auto* catcher = list->AddComponent<Image>();
    catcher->color = Color{1, 1, 1, 0};
    list->AddComponent<RectMask2D>();
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;

    GameObject* content = GameObject::Create("Content", list);
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 560};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {130, 130};
    grid->spacing = {12, 12};
    grid->padding.left = 8;
    grid->padding.top = 6;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* resize = content->AddComponent<GridLayoutResize>();
    resize->cols = 2;
    resize->rows = 1;
    resize->resizeWidthChildren = true;
    resize->vertical = true;
    resize->cellSize = {1, 1};
    scroll->content = crt;

    Ref<Puzzle::Controller> ctl = c;
    MakeButton(panel, "MenuButton", {0.5f, 0}, {-70, 80}, 124, "button_pictures")
        ->onClick.Add([ctl] {
            if (Puzzle::Controller* k = ctl.get()) k->MenuActive(true);
        });
    MakeButton(panel, "HintButton", {0.5f, 0}, {70, 80}, 124, "button_hint")->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get())
            if (Puzzle::Puzzle* p = k->puzzle.get()) p->ToggleHint();
    });
}

// The menu: nine pictures to choose from, the size of the cut with a smaller and a bigger
// button, and play.
GameObject* Menu(GameObject* canvas, Puzzle::Controller* c) {
    GameObject* menu = GameObject::Create("Menu", canvas);
    menu->AddComponent<RectTransform>()->Stretch();
    menu->AddComponent<Image>()->color = Color{0.17f, 0.11f, 0.23f, 0.55f};
    Ref<Puzzle::Controller> ctl = c;
    // A tap on the dimmed board around the panel, like the close button, goes back to the
    // board as it was.
    menu->AddComponent<Button>()->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get()) k->CloseMenu();
    });
    // Centred, so that on a 4:3 screen the close button at its corner still shows whole.
    GameObject* panel = Box(menu, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 560});
    panel->AddComponent<Image>()->sprite = Panel("puzzle_menu_panel", 920, 560, "#efe5ff");
    GameObject* close = Box(panel, "Close", {1, 1}, {-20, -20}, {104, 110});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->sprite = Sprite::Load("ui/overlays/close.svg");
    closeImage->preserveAspect = true;
    closeImage->alphaHitTestMinimumThreshold = 0.1f;
    close->AddComponent<Button>()->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get()) k->CloseMenu();
    });

    GameObject* pictures = Box(panel, "Pictures", {0, 0.5f}, {24 + 284, 0}, {568, 388});
    auto* grid = pictures->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 120};
    grid->spacing = {14, 14};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    SpritePtr frame = Art("frame");
    for (size_t i = 0; i < c->puzzleImages.size(); ++i) {
        GameObject* item = GameObject::Create("Picture" + std::to_string(i), pictures);
        item->AddComponent<RectTransform>();
        auto* img = item->AddComponent<Image>();
        img->sprite = c->puzzleImages[i];
        img->preserveAspect = true;
        GameObject* f = GameObject::Create("Frame", item);
        f->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
        auto* fi = f->AddComponent<Image>();
        fi->sprite = frame;
        fi->raycastTarget = false;
        f->SetActive(false);
        auto* mi = item->AddComponent<Puzzle::ImageMenuItem>();
        mi->myImage = fi;
        mi->childImage = img;
        c->imageMenuImages.emplace_back(fi);
    }

    GameObject* preview = Box(panel, "Size", {1, 0.5f}, {-186, 112}, {260, 174});
    auto* pi = preview->AddComponent<Image>();
    pi->preserveAspect = true;
    pi->raycastTarget = false;
    c->dificultyImage = pi;
    MakeButton(panel, "Smaller", {1, 0.5f}, {-266, -52}, 104, "button_smaller")->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get())
            k->SelectPuzzleSize(static_cast<float>(k->difficulty - 1));
    });
    MakeButton(panel, "Bigger", {1, 0.5f}, {-106, -52}, 104, "button_bigger")->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get())
            k->SelectPuzzleSize(static_cast<float>(k->difficulty + 1));
    });
    MakeButton(panel, "Play", {1, 0.5f}, {-186, -190}, 140, "button_play")->onClick.Add([ctl] {
        if (Puzzle::Controller* k = ctl.get()) k->Play();
    });
    // Closed until asked for: drawn open in the first frame it would flash over the board, and
    // its panel and nine pictures would be rasterised before the board is.
    menu->SetActive(false);
    return menu;
}

// A canvas above the list (and under the side menu) for what is dragged out of it: the piece
// under the child's finger, and the tutorial hand with the piece it carries.
void OverTheList(Puzzle::Controller* c) {
    Hand* hand = Hand::Create();
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    hand->gameObject()->SetActive(false);
    c->hand = hand;

    GameObject* canvas = GameObject::Create("OverList");
    auto* cv = canvas->AddComponent<Canvas>();
    cv->matchWidthOrHeight = 1;
    cv->sortingOrder = 6;
    c->listPiece = Puzzle::CarriedPiece::Create(canvas);
    auto* mirror = canvas->AddComponent<Puzzle::HandMirror>();
    mirror->hand = hand;
    mirror->carried = Puzzle::CarriedPiece::Create(canvas);
    GameObject* glove = GameObject::Create("Glove", canvas);
    glove->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {100, 100});
    auto* img = glove->AddComponent<Image>();
    img->raycastTarget = false;
    img->preserveAspect = true;
    glove->SetActive(false);
    mirror->glove = img;
    c->handMirror = mirror;
}

void Build(Scene) {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#efe5ff");
    auto* fixer = camObj->AddComponent<Puzzle::PuzzleCameraFixer>();
    // The list takes the right 344 of the 750 reference units of height; the board is centred
    // in what is left and kept below the side menu's corner. 4:3 needs a larger view.
    fixer->cameraValues = {
        {"4:3", 4.0f / 3, {2.3f, 0.45f, -10}, 5},     {"3:2", 1.5f, {1.83f, 0.3f, -10}, 4},
        {"16:10", 1.6f, {1.83f, 0.3f, -10}, 4},       {"16:9", 16.0f / 9, {1.83f, 0.3f, -10}, 4},
        {"19.5:9", 19.5f / 9, {1.83f, 0.3f, -10}, 4}, {"21:9", 21.0f / 9, {1.32f, 0.1f, -10}, 3}};

    fixer->backdrop =
        AddSprite(GameObject::Create("Background"), Art("background"), {20, 10}, -100);

    GameObject* table = GameObject::Create("Table");
    GameObject* root = GameObject::Create("Jigsaw");
    auto* c = root->AddComponent<Puzzle::Controller>();
    c->gameName = "Puzzle";
    c->character = 4;  // Marro
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_puzzle");
    c->puzzlePieceSound = PieceSound();
    c->boardParent = table;
    for (const char* name : kPictures)
        c->puzzleImages.push_back(
            Art(std::string("pictures/") + name, Puzzle::BoardFactory::kPixelsPerUnit));
    for (int i = 0; i < static_cast<int>(Puzzle::PieceCut::Sizes().size()); ++i)
        c->outlineSprites.push_back(Puzzle::BoardFactory::SizePreview(i));
    c->confetis = Confetti(table);

    GameObject* canvas = GameObject::Create("Canvas");
    auto* cv = canvas->AddComponent<Canvas>();
    cv->matchWidthOrHeight = 1;
    cv->sortingOrder = 5;
    PiecesPanel(canvas, c);
    c->menuObject = Menu(canvas, c);
    OverTheList(c);
}

}  // namespace

namespace games {

void RegisterPuzzle() {
    SceneManager::Register("Puzzle", Build);
}

}  // namespace games
