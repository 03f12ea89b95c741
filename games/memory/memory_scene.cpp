// The pairs game's scene: Pim's pale-blue room, a pool of twelve cards in columns of two on the
// controller's object (the card area), the progress bar along the top, the tutorial hand and
// the star bursts. Five stages of 4, 6, 8, 10 and 12 cards.
#include <cstdio>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/memory/board_layout.h"
#include "games/memory/card.h"
#include "games/memory/controller.h"
#include "menus/progress_bar.h"
#include "platform/anim/animation_curve.h"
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

constexpr const char* kAssets = "games/memory/assets/";
// Every picture a card can show; each run shuffles them and each stage takes the first ones.
const char* const kFaces[] = {"apple",  "banana", "carrot", "grapes", "car",
                              "turtle", "fish",   "boat",   "sun",    "flower"};
constexpr int kPoolSize = 12;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

const AudioClipPtr& FlipSound() {
    static const AudioClipPtr clip = Synth::Whoosh(7);
    return clip;
}

GameObject* MakeCard(int index, GameObject* area, const SpritePtr& back) {
    char name[16];
    std::snprintf(name, sizeof name, "Card%02d", index + 1);
    GameObject* go = GameObject::Create(name, area);
    go->transform().localPosition = Memory::BoardLayout::CardPosition(index);
    auto* col = go->AddComponent<BoxCollider2D>();
    col->size = {Memory::BoardLayout::kCardWidth, Memory::BoardLayout::kCardHeight};
    Vec2 size{Memory::BoardLayout::kCardWidth, Memory::BoardLayout::kCardHeight};
    GameObject* backGo = CreateSpriteObject("Back", back, go, {0, 0}, size, 10);
    GameObject* frontGo = CreateSpriteObject("Front", nullptr, go, {0, 0}, size, 11);
    frontGo->SetActive(false);
    auto* card = go->AddComponent<Memory::Card>();
    card->back = backGo;
    card->front = frontGo;
    return go;
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#4aa3f0"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    return bar;
}

Hand* MakeHand() {
    Hand* hand = Hand::Create();
    // An eased travel from one card to its twin.
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Shown when the first stage is dealt.
    hand->gameObject()->SetActive(false);
    return hand;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#dcefff");

    // Wide enough for 21:9 and a little more; narrower screens see its middle.
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* area = GameObject::Create("Cards");
    auto* c = area->AddComponent<Memory::Controller>();
    c->gameName = "Memory";
    c->character = 2;  // Pim
    c->iterations = 5;
    c->levels = {4, 6, 8, 10, 12};
    c->pointsPair = 10;
    c->pointsLevel = 20;
    c->waitTimeOnError = 1.0f;
    c->zoomOutTime = 0.8f;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_memory");
    c->cardFlipSound = FlipSound();
    for (const char* face : kFaces) c->images.push_back(Art("cards/" + std::string(face)));
    SpritePtr back = Art("card_back");
    for (int i = 0; i < kPoolSize; ++i) c->cards.emplace_back(MakeCard(i, area, back));
    auto* layout = area->AddComponent<Memory::BoardLayout>();
    layout->controller = c;

    c->bar = MakeProgressBar();
    c->hand = MakeHand();
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterMemory() {
    SceneManager::Register("Memory", Build);
}

}  // namespace games
