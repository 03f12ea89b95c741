// The finish screen laid over a game when a play ends: the character on a round stage,
// cheering under a sunburst and confetti, or sad under a little rain cloud; a title ribbon in
// the child's language; a play-again button and a back button in the character's colour.
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "localization/autotranslated_text.h"
#include "menus/finish_screen.h"
#include "menus/finish_screen_confetti.h"
#include "menus/finish_screen_rays.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/audio/synth.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/time.h"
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
namespace overlays = scenes::overlays;

// Over the game and its own UI; under the side menu, whose back button stays usable.
constexpr int kFinishOrder = 5000;
// Indexed by the level's character number, so the order decides which back button is shown. Each
// name also completes an art name, such as "back_pim".
const char* const kCharacterNames[] = {"brann", "sola", "pim", "tobo", "marro"};

// Ribbon takes entry 1 as its starting text, so English must stay second here and in the table
// below.
const std::vector<TextTranslation> kWellDone = {
    {"es", "¡Muy bien!"}, {"en", "Well done!"},  {"de", "Super gemacht!"},
    {"fr", "Bravo !"},    {"pt", "Muito bem!"},  {"la", "¡Muy bien!"},
    {"ru", "Молодец!"},   {"it", "Bravissimo!"}, {"ko", "참 잘했어!"},
};
const std::vector<TextTranslation> kTryAgain = {
    {"es", "¡Otra vez!"},    {"en", "Let's try again!"}, {"de", "Noch einmal!"},
    {"fr", "On réessaie !"}, {"pt", "Outra vez!"},       {"la", "¡Otra vez!"},
    {"ru", "Ещё разок!"},    {"it", "Riproviamo!"},      {"ko", "다시 해 보자!"},
};

GameObject* Picture(const char* name, GameObject* parent, const SpritePtr& art) {
    return overlays::Picture(name, parent, art, true);
}

// Gives null for an object without a RectTransform, and the callers use the result unchecked, so
// pass only objects that already have one.
RectTransform* Rect(GameObject* go) {
    return go->GetComponent<RectTransform>();
}

// The sunburst behind the cheering character turns slowly.
class FinishScreenSpin : public Component {
public:
    // At 12 degrees a second a full turn takes 30 seconds.
    float degreesPerSecond = 12;
    // Scaled by the frame's time, so the turn keeps its speed at any frame rate.
    void Update() override { transform().localRotation -= degreesPerSecond * Time::deltaTime(); }
};

// A ribbon across the top with the title on it, in the child's language.
void Ribbon(GameObject* parent, const char* art, const std::vector<TextTranslation>& title) {
    GameObject* ribbon = Picture("Ribbon", parent, Art(art));
    Rect(ribbon)->Set({0.5f, 1}, {0, -76}, {540, 122});
    GameObject* label = GameObject::Create("Title", ribbon);
    // The insets keep the words off the ribbon's edges and ends, whatever the language.
    label->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 70, 36, 70, 22);
    auto* text = label->AddComponent<Text>();
    text->text = title[1].Text;
    text->fontSize = 50;
    text->bold = true;
    text->bestFit = true;
    text->color = Color::White();
    label->AddComponent<AutotranslatedText>()->translations = title;
}

// The round stage and the character standing on it, sized by the screen's height.
SkeletonGraphic* Stage(GameObject* parent, const char* art) {
    // The stage comes first so that the character, made next under the same parent, is drawn
    // standing on it. Both stretch with the parent, so their insets must be changed together or
    // the feet leave the stage.
    GameObject* stage = Picture("Stage", parent, Art(art));
    Rect(stage)->Stretch({0, 0}, {1, 1}, 0, 130, 0, 118);
    GameObject* figure = GameObject::Create("Character", parent);
    figure->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, 0, 170, 0, 170);
    auto* spine = figure->AddComponent<SkeletonGraphic>();
    // Both halves of the screen use this one skeleton. Nothing here chooses the character or an
    // animation; the returned graphic is handed to the finish screen as spineWin or spineLose.
    spine->skeletonData = SkeletonData::Figure("finish");
    spine->raycastTarget = false;
    return spine;
}

void Stars(GameObject* parent) {
    const Vec2 places[] = {{-330, 120}, {330, 150},  {-290, -110},
                           {300, -90},  {-200, 230}, {210, 240}};
    // Goes with places entry by entry, and the loop's 6 is the length of both; a new star needs a
    // place, a size and a higher count.
    const float sizes[] = {70, 86, 54, 62, 44, 50};
    for (int i = 0; i < 6; ++i) {
        GameObject* star = Picture("Star", parent, Sprite::Load("ui/star.svg"));
        Rect(star)->Set({0.5f, 0.5f}, places[i], {sizes[i], sizes[i]});
        // Gives each star its own tilt: -40, -23, -6, 11, 28 and 45 degrees.
        star->transform().localRotation = static_cast<float>(i * 17 - 40);
    }
}

// Makes the button without an action; Build adds that afterwards. The 150 by 159 size keeps the
// proportions of the 128 by 136 button art.
GameObject* RoundButton(const char* name, GameObject* parent, const SpritePtr& art, float x) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({0.5f, 0}, {x, 96}, {150, 159});
    go->AddComponent<Image>()->sprite = art;
    go->AddComponent<Button>();
    return go;
}

struct Sounds {
    AudioClipPtr win, lose1, lose2;
};
const Sounds& FinishSounds() {
    // Made on the first call and kept, so later finish screens share the same clips instead of
    // synthesizing them again. The values fill win, lose1 and lose2 in that order.
    static const Sounds s{Synth::Chime(), Synth::Buzz(), Synth::Tone(196.0, 0.7, "finish_sigh")};
    return s;
}

// Keys count from 1: "finish_win_" with 3 asks for finish_win_1, finish_win_2 and finish_win_3.
// The count must agree with the narrations that exist under the stem.
std::vector<AudioClipPtr> Lines(const char* stem, int n) {
    std::vector<AudioClipPtr> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(ManagerSound::NarrationKey(std::string(stem) + std::to_string(i)));
    return out;
}

// Builds both outcomes at once, a Win half and a Lose half under one root, with the two buttons
// over them. The FinishScreen component is then given the halves, their characters, sounds and
// spoken lines.
void Build(Scene) {
    // The level that ended has to be in place before this scene is built, since it is read only
    // here. Without one, character 0 is used.
    Level* ended = Menu::FinishScreen::level.get();
    int character = ended ? ended->character : 0;

    GameObject* root = GameObject::Create("FinishScreen");
    root->AddComponent<Canvas>()->sortingOrder = kFinishOrder;
    auto* fs = root->AddComponent<Menu::FinishScreen>();
    fs->subsceneParent = root;

    // Keeps the game underneath from being played while the screen shows.
    GameObject* dim = GameObject::Create("Dim", root);
    // Made before everything else under the root, so the halves and buttons lie above it. Unlike
    // the decorative images it keeps its default raycastTarget, as it is there to catch the
    // pointer.
    dim->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -8, -8, -8, -8);
    Color shade = Color::Hex(kInk);
    // The side menu's tabDimmed colour is worked out from this opacity, so change them together:
    // for red, 0.45 + 0.55 * 0.231 = 0.577.
    shade.a = 0.55f;
    dim->AddComponent<Image>()->color = shade;

    GameObject* win = GameObject::Create("Win", root);
    win->AddComponent<RectTransform>()->Stretch();
    GameObject* rays = GameObject::Create("Rays", win);
    rays->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 6}, {900, 900});
    auto* burst = rays->AddComponent<Menu::FinishScreenRays>();
    burst->sprite = Art("rays");
    burst->preserveAspect = true;
    burst->raycastTarget = false;
    rays->AddComponent<FinishScreenSpin>();
    Stars(win);
    fs->spineWin = Stage(win, "stage_win");
    // Over the cheering character, under the title and the buttons, which it must not hide.
    GameObject* confetti = GameObject::Create("Confetti", win);
    confetti->AddComponent<RectTransform>()->Stretch();
    auto* pieces = confetti->AddComponent<Menu::FinishScreenConfetti>();
    for (const char* c :
         {"#f06543", "#ffc83d", "#4aa3f0", "#5cc060", "#9b6bde", "#ff8fb1", "#ff9f43", "#ffffff"})
        pieces->colors.push_back(Color::Hex(c));
    fs->confetisTransform = confetti;
    Ribbon(win, "ribbon_win", kWellDone);

    GameObject* lose = GameObject::Create("Lose", root);
    lose->AddComponent<RectTransform>()->Stretch();
    fs->spineLose = Stage(lose, "stage_lose");
    GameObject* cloud = Picture("Cloud", lose, Art("cloud"));
    Rect(cloud)->Set({0.5f, 1}, {250, -210}, {220, 150});
    Ribbon(lose, "ribbon_lose", kTryAgain);
    // Hidden once it is fully built, so the screen starts with only the Win half active.
    lose->SetActive(false);

    // The buttons belong to the root and not to either half, so they are there after a win and
    // after a loss alike.
    GameObject* again = RoundButton("PlayAgain", root, Art("restart"), -120);
    // The name table has five entries, so a number outside 0 to 4 falls back to the first: 3 gives
    // "back_tobo", 7 or -1 gives "back_brann".
    int backArt = character >= 0 && character < 5 ? character : 0;
    GameObject* back =
        RoundButton("Back", root, Art(std::string("back_") + kCharacterNames[backArt]), 120);
    // The plain fs pointer relies on the component sitting on the root that also holds both
    // buttons; moving it elsewhere would break that tie.
    again->GetComponent<Button>()->onClick.Add([fs] { fs->RestartCallback(); });
    back->GetComponent<Button>()->onClick.Add([fs] { fs->ReturnCallback(); });

    fs->winObject = win;
    fs->loseObject = lose;
    const Sounds& sounds = FinishSounds();
    fs->winSound = sounds.win;
    fs->loseAudio1 = sounds.lose1;
    fs->loseAudio2 = sounds.lose2;
    fs->winNarrations = Lines("finish_win_", 3);
    fs->loseNarrations = Lines("finish_lose_", 2);
    fs->winNarrationsRainbow = Lines("finish_win_rainbow_", 2);
}

}  // namespace

namespace scenes {

void RegisterFinishScreen() {
    SceneManager::Register("FinishScreen", Build);
}

}  // namespace scenes
