// The guessing game's scene: Pim's blue room cut open in the middle, where the hidden picture
// shows through the block filter in its frame; four choice cards along the bottom, the progress
// bar along the top, the tutorial hand and the star bursts. Twenty-three pictures: animals,
// fruit, vehicles and toys.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/pixelate/choice.h"
#include "games/pixelate/controller.h"
#include "games/pixelate/picture_filter.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/pixelate/assets/";
const char* const kPictures[] = {
    "cat",   "dog",    "fish",       "chick",      "frog",  "pig",      "elephant", "ladybug",
    "apple", "banana", "strawberry", "watermelon", "pear",  "cherries", "car",      "bus",
    "boat",  "plane",  "rocket",     "ball",       "teddy", "kite",     "duck"};
constexpr int kChoices = 4;
constexpr int kPictureLayer = 8;
// Where the room's window is (world units), as cut into room.svg.
constexpr Vec2 kWindowCentre{0, 0.75f};
constexpr float kWindow = 4.0f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

void Build(Scene) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#dcefff");
    auto* filter = camGo->AddComponent<Pixelate::PictureFilter>();
    filter->pictureLayer = kPictureLayer;
    // The first question starts coarser than the sharpening's own start.
    filter->BlockCount = 20;

    GameObject* root = GameObject::Create("Pixelate");
    auto* c = root->AddComponent<Pixelate::Controller>();
    c->gameName = "Pixelate";
    c->character = 2;  // Pim
    c->iterations = 6;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_pixelate");
    c->pixelation = filter;

    for (const char* name : kPictures) {
        SpritePtr pic = Art(std::string("pictures/") + name);
        if (!pic) continue;
        c->backgrounds.push_back(pic);
        SpritePtr hidden = Sprite::Create(pic, pic->rect);
        if (hidden) hidden->name = "picture";
        c->hiddenBackgrounds.push_back(hidden ? hidden : pic);
    }

    // Wide enough for 21:9 and a little more; the window in it is where the picture shows.
    CreateSpriteObject("Room", Art("room"), nullptr, {0, 0}, {20, 8}, -50);
    GameObject* answer = CreateSpriteObject("Picture", nullptr, root, kWindowCentre,
                                            {kWindow + 0.4f, kWindow + 0.4f}, -60);
    answer->layer = kPictureLayer;
    c->answerRenderer = answer->GetComponent<SpriteRenderer>();
    CreateSpriteObject("Frame", Art("frame"), root, kWindowCentre, {4.6f, 4.6f}, -40);

    GameObject* bar = GameObject::Create("Choices", root);
    bar->transform().localPosition = {0, -2.55f};
    SpritePtr card = Art("card");
    for (int i = 0; i < kChoices; ++i) {
        GameObject* go = CreateSpriteObject("Choice" + std::to_string(i + 1), card, bar,
                                            {-3.3f + 2.2f * i, 0}, {1.8f, 1.8f}, 10);
        go->AddComponent<BoxCollider2D>()->size = {1.8f, 1.8f};
        GameObject* picture =
            CreateSpriteObject("Picture", nullptr, go, {0, 0.03f}, {1.45f, 1.45f}, 11);
        auto* choice = go->AddComponent<Pixelate::Choice>();
        choice->index = i;
        choice->controller = c;
        choice->picture = picture;
        c->barImages.push_back(picture->GetComponent<SpriteRenderer>());
    }

    ProgressBar* progress =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#4aa3f0"), 100);
    progress->transform().localPosition = {0, 3.75f - 0.45f};
    c->progressBar = progress;

    Hand* hand = Hand::Create();
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterPixelate() {
    SceneManager::Register("Pixelate", Build);
}

}  // namespace games
