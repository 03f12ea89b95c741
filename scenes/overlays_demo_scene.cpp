// A small stand-in game to try the overlays on: the five characters in a meadow, the side
// menu over it, and keys that end the play so the finish screen shows.
//   1-5  the character of the play          W / L  end it won / lost (the game base's keys)
//   R    the final game on or off           O / B / I  the side menu's layouts
#include <string>

#include "core/level.h"
#include "core/manager_scenes.h"
#include "core/transition.h"
#include "menus/desplegable.h"
#include "menus/finish_screen.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "util/background.h"
#include "util/camera_fixer.h"

using namespace wx;

namespace {

const char* const kScene = "OverlaysDemo";

const char* kMeadow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="225">
<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#8fd3f4"/><stop offset="100%" stop-color="#dff3ff"/></linearGradient></defs>
<rect width="400" height="225" fill="url(#sky)"/>
<circle cx="330" cy="50" r="26" fill="#ffcf33" stroke="#f5a623" stroke-width="3"/>
<path d="M0 150 Q 80 110 160 140 T 320 130 T 400 125 V225 H0 Z" fill="#7cc96f"/>
<path d="M0 175 Q 110 145 220 170 T 400 165 V225 H0 Z" fill="#4fae5b"/></svg>)svg";

class OverlaysDemoLevel : public Level {
public:
    void Update2() override {
        const Key digits[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
        for (int i = 0; i < 5; ++i)
            if (Input::GetKeyDown(digits[i])) {
                character = i;
                Menu::Desplegable::selectedPlayer = i;
                if (auto* d = Menu::Desplegable::Instance()) d->SetMode(Menu::Desplegable::BACK);
            }
        if (Input::GetKeyDown(Key::R)) {
            gameName = gameName == "Rainbow" ? kScene : "Rainbow";
            Debug::Log("OverlaysDemo: game " + gameName);
        }
        auto* d = Menu::Desplegable::Instance();
        if (!d) return;
        if (Input::GetKeyDown(Key::O)) d->SetMode(Menu::Desplegable::OPTIONS);
        if (Input::GetKeyDown(Key::B)) d->SetMode(Menu::Desplegable::BACK);
        if (Input::GetKeyDown(Key::I)) d->SetMode(Menu::Desplegable::INVISIBLE);
    }
    // The finish screen reads the ended play from here even before Main hands it over.
    void End2() override { Menu::FinishScreen::level = this; }
    void Restart2() override { Transition::Load(kScene); }

    void Start2() override {
        // Until Main answers the side menu's language button, the demo opens the panel.
        if (Menu::Desplegable::ClickLanguage.count() == 0)
            languageId_ = Menu::Desplegable::ClickLanguage.Add(
                [](Menu::Desplegable*) { ManagerScenes::LoadSceneAdditiveMerge("Lenguage"); });
    }
    void OnDestroy() override {
        if (languageId_) Menu::Desplegable::ClickLanguage.Remove(languageId_);
    }

private:
    int languageId_ = 0;
};

void Build(Scene) {
    // The meadow is a world picture fitted to the screen's shape, under a camera fitted too.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    cam->AddComponent<CameraFixer>()->cameraValues = {{"4:3", 4.0f / 3, {0, 0, -10}, 4.2f},
                                                      {"16:9", 16.0f / 9, {0, 0, -10}, 3.75f},
                                                      {"21:9", 21.0f / 9, {0, 0, -10}, 3.6f}};
    GameObject* back = GameObject::Create("Backdrop");
    back->AddComponent<SpriteRenderer>()->sprite = Sprite::FromSvg("overlays_demo_meadow", kMeadow);
    back->GetComponent<SpriteRenderer>()->sortingOrder = -10;
    back->AddComponent<Background>();

    GameObject* canvas = GameObject::Create("Meadow");
    canvas->AddComponent<Canvas>()->sortingOrder = -10;
    const char* figures[] = {"brann", "sola", "pim", "tobo", "marro"};
    for (int i = 0; i < 5; ++i) {
        GameObject* f = GameObject::Create(figures[i], canvas);
        f->AddComponent<RectTransform>()->Set({0.5f, 0}, {-440.0f + 220 * i, 190}, {200, 260});
        auto* s = f->AddComponent<SkeletonGraphic>();
        s->skeletonData = SkeletonData::Figure(figures[i]);
        s->startingAnimation = "idle";
        s->raycastTarget = false;
    }
    auto* level = GameObject::Create("Game")->AddComponent<OverlaysDemoLevel>();
    level->gameName = kScene;
    level->character = 0;
    level->playInstructionOnEnter = false;
}

}  // namespace

namespace scenes {

void RegisterOverlaysDemo() {
    SceneManager::Register(kScene, Build);
}

}  // namespace scenes
