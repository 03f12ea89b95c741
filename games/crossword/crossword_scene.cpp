// The symbol search's scene: Pim's blue room, the 4 x 4 board on the left with its cells
// (row-major under "Cells"), the target strip of three on the right above Pim, who answers
// each stroke, the progress bar along the top, the tutorial hand and the star bursts.
// Fourteen symbols a child can name.
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/crossword/controller.h"
#include "games/crossword/crosswords_background.h"
#include "games/crossword/grid.h"
#include "menus/progress_bar.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/crossword/assets/";
const char* const kSymbols[] = {"sun",  "moon", "star", "heart", "apple", "fish",     "flower",
                                "tree", "car",  "ball", "house", "cloud", "umbrella", "boat"};
// The board's middle and the distance between cells (world units); it fits 4:3 beside the
// target and Pim.
constexpr Vec2 kBoardCentre{-1.75f, -0.45f};
constexpr float kPitch = 1.38f;
constexpr float kCell = 1.26f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

const AudioClipPtr& MarkSound() {
    static const AudioClipPtr clip = Synth::Pop();
    return clip;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#dcefff");
    CreateSpriteObject("Background", Sprite::Load("games/crossword/assets/room.svg"), nullptr,
                       {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Crossword");
    auto* c = root->AddComponent<Crossword::Controller>();
    c->gameName = "Crossword";
    c->character = 2;  // Pim
    c->iterations = 6;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_crossword");
    c->diagonal = true;
    c->reverse = true;
    c->vertical = true;
    // Thresholds above any run's strokes: every board counts once.
    c->levelGridSize = {{0, 0}, {20, 0}, {40, 0}};
    c->pointsLevel = 20;
    c->pointsWord = 10;
    c->transCurve = AnimationCurve::Constant(1, 0, 1);
    c->gridSound = MarkSound();
    // A picture that cannot be read is left out (its loader has named it in the log).
    for (const char* s : kSymbols)
        if (SpritePtr pic = Art(std::string("symbols/") + s)) c->gridImage.push_back(pic);

    GameObject* board = CreateSpriteObject("Board", Art("board"), root, kBoardCentre,
                                           {4 * kPitch + 0.4f, 4 * kPitch + 0.4f}, -10);
    board->AddComponent<BoxCollider2D>()->size = {4 * kPitch + 0.4f, 4 * kPitch + 0.4f};
    board->AddComponent<CrosswordsBackground>();
    // The cells are the board's neighbours, not its children: a tap goes to what is drawn on
    // top, and the board would count its children's pictures as its own.
    GameObject* cells = GameObject::Create("Cells", root);
    cells->transform().localPosition = kBoardCentre;
    c->gridParent = cells;
    SpritePtr cellArt = Art("cell"), mark = Art("mark");
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            Vec2 pos{(j - 1.5f) * kPitch, (1.5f - i) * kPitch};
            GameObject* go = CreateSpriteObject("Cell" + std::to_string(i) + std::to_string(j),
                                                cellArt, cells, pos, {kCell, kCell}, 0);
            // A little smaller than the cell, so a diagonal stroke passes between the corners.
            go->AddComponent<BoxCollider2D>()->size = {kCell * 0.9f, kCell * 0.9f};
            GameObject* h = CreateSpriteObject("Highlight", mark, go, {0, 0}, {kCell, kCell}, 1);
            h->SetActive(false);
            GameObject* s = CreateSpriteObject("Symbol", nullptr, go, {0, 0.03f},
                                               {kCell * 0.72f, kCell * 0.72f}, 2);
            s->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
            auto* g = go->AddComponent<Crossword::Grid>();
            g->highlight = h;
        }

    GameObject* strip =
        CreateSpriteObject("Target", Art("strip"), root, {3.3f, 1.75f}, {3.3f, 1.28f}, -5);
    GameObject* slots = GameObject::Create("Slots", strip);
    c->solutionLayout = slots;
    for (int k = 0; k < 3; ++k) {
        GameObject* slot = GameObject::Create("Slot" + std::to_string(k + 1), slots);
        slot->transform().localPosition = {(k - 1) * 1.1f, 0};
        CreateSpriteObject("Image", nullptr, slot, {0, 0}, {0.9f, 0.9f}, 1);
    }

    GameObject* pim = GameObject::Create("Pim", root);
    pim->transform().localPosition = {3.3f, -3.45f};
    pim->transform().localScale = {0.62f, 0.62f};
    auto* sa = pim->AddComponent<SkeletonAnimation>();
    sa->skeletonData = SkeletonData::Figure("pim");
    sa->startingAnimation = "idle";
    sa->sortingOrder = 5;
    c->spine = sa;

    ProgressBar* progress =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#4aa3f0"), 100);
    progress->transform().localPosition = {0, 3.75f - 0.45f};
    c->progressBar = progress;

    Hand* hand = Hand::Create();
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterCrossword() {
    SceneManager::Register("Crossword", Build);
}

}  // namespace games
