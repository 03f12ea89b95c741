// Simon's scene: Sola beside a board of four big buttons (red, blue, yellow, green),
// each with its own shape and its own note of a C major chord, so every series is a little
// tune; the progress bar along the top; the play button over a darkened view at the start.
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/wallet.h"
#include "games/simon/controller.h"
#include "games/simon/play_button.h"
#include "games/simon/simon_button.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/simon/assets/";

struct Pad {
    const char* name;
    const char* note;  // the chord's notes, low to high
    Vec2 position;     // on the board
};
// Top row red and blue, bottom row yellow and green.
const Pad kPads[] = {{"red", "C4", {-1.25f, 1.25f}},
                     {"blue", "E4", {1.25f, 1.25f}},
                     {"yellow", "G4", {-1.25f, -1.25f}},
                     {"green", "C5", {1.25f, -1.25f}}};
constexpr float kPadSize = 2.3f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

Simon::SimonButton* MakeButton(int id, GameObject* board) {
    const Pad& pad = kPads[id];
    std::string name = pad.name;
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    GameObject* go = GameObject::Create(name, board);
    go->transform().localPosition = pad.position;
    go->AddComponent<BoxCollider2D>()->size = {kPadSize, kPadSize};
    // Children in this order: the hand's anchor is the second one.
    CreateSpriteObject("Pad", Art(std::string("pad_") + pad.name), go, {0, 0}, {kPadSize, kPadSize},
                       10);
    GameObject* anchor = GameObject::Create("HandAnchor", go);
    anchor->transform().localPosition = {0.15f, -0.2f};
    // Lit: brighter, a size larger and glowing, above its neighbours.
    GameObject* light = CreateSpriteObject("Highlight", Art(std::string("lit_") + pad.name), go,
                                           {0, 0}, {kPadSize * 1.3f, kPadSize * 1.3f}, 20);
    auto* button = go->AddComponent<Simon::SimonButton>();
    button->id = id;
    button->highlight = light;
    return button;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#fff4cf");
    // The room with the board the buttons sit on, one opaque picture: the software renderer
    // copies it instead of blending it. The buttons are opaque too, corners and all.
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0.4f}, {22, 10}, -100);

    GameObject* root = GameObject::Create("Simon");
    auto* c = root->AddComponent<Simon::Controller>();
    c->gameName = "Simon";
    c->character = 1;  // Sola
    c->iterations = 5;
    c->startSeriesLength = 1;
    c->timeBetweenLights = 0.9f;
    c->instructionSound = ManagerSound::NarrationKey("instruction_simon");

    GameObject* board = GameObject::Create("Buttons", root);
    board->transform().localPosition = {1.1f, -0.45f};
    for (int i = 0; i < 4; ++i) {
        c->buttons.emplace_back(MakeButton(i, board));
        c->sounds.push_back(Synth::Tone(Synth::NoteFrequency(kPads[i].note), 0.6,
                                        std::string("simon_") + kPads[i].note));
    }

    GameObject* sola = GameObject::Create("Sola", root);
    sola->transform().localPosition = {-3.9f, -3.0f};
    auto* figure = sola->AddComponent<SkeletonAnimation>();
    figure->skeletonData = SkeletonData::Figure("sola");
    figure->startingAnimation = "idle";
    figure->sortingOrder = 30;
    c->spine = figure;

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#ffc83d"), 100);
    bar->transform().localPosition = {0, 3.2f};
    c->progressBar = bar;

    GameObject* tint =
        CreateSpriteObject("TintScreen", Art("tint"), nullptr, {0, 0}, {30, 12}, 200);
    c->tintScreen = tint;
    GameObject* play = CreateSpriteObject("PlayButton", Art("play_button"), nullptr, {0.4f, 0.1f},
                                          {2.6f, 2.6f}, 210);
    play->AddComponent<CircleCollider2D>()->radius = 1.15f;
    play->AddComponent<Simon::PlayButton>();
    c->playButton = play;

    Hand* hand = Hand::Create();
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterSimon() {
    SceneManager::Register("Simon", Build);
}

}  // namespace games
