// The picking game's scene: a garden under a sunny sky with an apple tree, a tomato plant and
// a plum tree, each with its fruit spots; Tobo's basket stands in the grass in front, with
// Tobo beside it, and the progress bar runs along the top.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/farm/basket.h"
#include "games/farm/controller.h"
#include "games/farm/fruit.h"
#include "menus/progress_bar.h"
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

constexpr const char* kAssets = "games/farm/assets/";

// Art("fruits/apple_0") loads games/farm/assets/fruits/apple_0.svg.
SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

// Shared by the fruit on the plant and its flying copy, so that a pick doesn't change the size.
constexpr float kFruitSize = 0.75f;

// One plant and its spots. `picture` names the plant's own drawing, while `fruit` is the prefix of
// its fruit pictures, as in "apple" for apple_0 and apple_rot1.
struct Plant {
    const char* name;
    const char* picture;
    const char* fruit;
    Vec2 at, size;
    std::vector<Vec2> spots;  // relative to the plant's centre
};

// The order here decides the indices in Controller::fruits: with five spots a plant, 0 to 4 are
// apples, 5 to 9 tomatoes and 10 to 14 plums. The hand points at index 0, the first apple spot,
// and the tests pick fruits by these numbers.
const Plant kPlants[] = {
    {"AppleTree",
     "apple_tree",
     "apple",
     {-3.3f, 0.35f},
     {3.4f, 3.97f},
     {{-0.9f, 1.05f}, {0.35f, 1.35f}, {1.0f, 0.6f}, {-1.15f, 0.1f}, {0.0f, 0.3f}}},
    {"TomatoPlant",
     "tomato_bush",
     "tomato",
     {0.0f, -0.55f},
     {2.3f, 2.5f},
     {{-0.55f, 0.55f}, {0.55f, 0.45f}, {0.0f, 0.95f}, {-0.4f, -0.35f}, {0.45f, -0.3f}}},
    {"PlumTree",
     "plum_tree",
     "plum",
     {3.3f, 0.35f},
     {3.4f, 3.97f},
     {{-0.95f, 0.95f}, {0.3f, 1.4f}, {0.95f, 0.55f}, {-0.3f, 0.15f}, {0.85f, -0.3f}}},
};

// Where the picked fruit lies in the basket, one after the other, from the bottom of the pile.
const Vec2 kPile[] = {{-0.6f, 0.4f},   {0.0f, 0.36f},  {0.6f, 0.4f},  {-0.3f, 0.55f},
                      {0.3f, 0.55f},   {-0.75f, 0.6f}, {0.75f, 0.6f}, {0.0f, 0.72f},
                      {-0.42f, 0.85f}, {0.42f, 0.85f}};

// Builds one spot as a child of the plant, holding the collider and the Fruit, with the glow and
// the picture as children of its own. The position and the collider are set before the Fruit is
// added, because Fruit::Awake reads both.
Farm::Fruit* MakeFruit(GameObject* plant, const char* kind, int n, Vec2 at, int order) {
    std::string k = kind;
    GameObject* go = GameObject::Create("Spot" + std::to_string(n), plant);
    go->transform().localPosition = at;
    auto* col = go->AddComponent<CircleCollider2D>();
    // Bigger than a ripe fruit: a small finger catches it easily.
    col->radius = 0.48f;
    GameObject* glow = CreateSpriteObject("Shine", Art("shine"), go, {0, 0}, {1.35f, 1.35f}, order);
    // Starts without a sprite, since Fruit::Show sets one for each stage. It is drawn one step
    // above the glow, which would otherwise cover it.
    GameObject* pic =
        CreateSpriteObject("Picture", nullptr, go, {0, 0}, {kFruitSize, kFruitSize}, order + 1);
    auto* f = go->AddComponent<Farm::Fruit>();
    f->spriteRenderer = pic->GetComponent<SpriteRenderer>();
    f->shine = glow->GetComponent<SpriteRenderer>();
    // Picture 3 must be the ripe one: Fruit::Life treats the last entry as ripe and divides the
    // growing time by the number of entries.
    for (int i = 0; i < 4; ++i)
        f->goodSprites.push_back(Art("fruits/" + k + "_" + std::to_string(i)));
    f->badSprites = {Art("fruits/" + k + "_rot1"), Art("fruits/" + k + "_rot2")};
    return f;
}

// Order 60 keeps the flying fruit in front of the whole basket, whose front is drawn at 55. The
// sprite is left empty for Basket::Flight to fill in.
Template PickTemplate() {
    return {"FruitPick", [](GameObject& go) {
                AddSprite(&go, nullptr, {kFruitSize, kFruitSize}, 60);
            }};
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#5cc060"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    return bar;
}

// The layers make the fruit look as if it lies inside: the back at 40, the ten items at 41 to 50,
// the front at 55. An eleventh to fourteenth item would still fit below the front.
Farm::Basket* MakeBasket(Vec2 at) {
    GameObject* go = GameObject::Create("Basket");
    go->transform().localPosition = at;
    CreateSpriteObject("Back", Art("basket_back"), go, {0, 0.2f}, {2.4f, 1.6f}, 40);
    auto* basket = go->AddComponent<Farm::Basket>();
    // The kinds take turns by i % 3, so the pile reads apple, tomato, plum, apple and so on,
    // whatever was really picked.
    const char* kinds[] = {"apple", "tomato", "plum"};
    int i = 0;
    for (Vec2 p : kPile) {
        GameObject* item = CreateSpriteObject("Item" + std::to_string(i + 1),
                                              Art(std::string("fruits/") + kinds[i % 3] + "_3"), go,
                                              p, {0.62f, 0.62f}, 41 + i);
        // AddBasketItem switches items on in this order, so kPile must run from the bottom up.
        // Basket::Awake hides them all at first.
        basket->basketItems.emplace_back(item);
        ++i;
    }
    CreateSpriteObject("Front", Art("basket_front"), go, {0, 0.2f}, {2.4f, 1.6f}, 55);
    return basket;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#e2f6da");
    CreateSpriteObject("Garden", Art("garden"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Farm");
    auto* c = root->AddComponent<Farm::Controller>();
    // Also the name under which a won game is looked up, which decides whether the hand appears.
    c->gameName = "Farm";
    c->character = 3;  // Tobo
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_farm");
    c->pickAnimationDuration = 0.6f;
    c->fruitGrowDuration = 3.2f;
    c->fruitGoodDuration = 4.0f;
    c->fruitRotDuration = 2.0f;
    c->minSpawnTime = 0.5f;
    c->maxSpawntime = 1.3f;
    // Equal to the number of places in kPile, so the winning pick fills the last one. A higher
    // target would leave later picks with no item to show.
    c->fruitsToWin = 10;
    c->tomatoFallSound = Synth::Pop();
    c->fruitPickPrefab = PickTemplate();

    // Each plant takes a band of five: the apple tree is drawn at 10 with its glows at 11 and
    // fruits at 12, the tomato plant starts at 15 and the plum tree at 20. All stay behind the
    // basket at 40.
    int order = 10;
    for (const Plant& p : kPlants) {
        GameObject* plant =
            CreateSpriteObject(p.name, Art(p.picture), nullptr, p.at, p.size, order);
        int n = 0;
        for (Vec2 s : p.spots) c->fruits.emplace_back(MakeFruit(plant, p.fruit, ++n, s, order + 1));
        order += 5;
    }

    c->basket = MakeBasket({-1.3f, -2.75f});

    GameObject* tobo = GameObject::Create("Tobo");
    tobo->transform().localPosition = {1.3f, -3.7f};
    tobo->transform().localScale = {0.5f, 0.5f};
    auto* fig = tobo->AddComponent<SkeletonAnimation>();
    fig->skeletonData = SkeletonData::Figure("tobo");
    fig->startingAnimation = "idle";
    fig->sortingOrder = 50;

    c->progressBar = MakeProgressBar();
    Hand* hand = Hand::Create();
    // Shown on the first fruit once it starts growing.
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    // Basket::Flight looks the wallet up for its star bursts and goes without them if there is
    // none.
    Wallet::Create();
}

}  // namespace

namespace games {

// The name must match the one Controller::Restart2 loads.
void RegisterFarm() {
    SceneManager::Register("Farm", Build);
}

}  // namespace games
