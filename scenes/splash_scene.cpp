// The program's first scene: it holds Main (so the start-up runs here) and shows the maker's
// badge, then the five friends with the game's name, behind a white veil, before the lobby.
#include <cmath>
#include <string>
#include <vector>

#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "menus/splash.h"
#include "platform/anim/skeleton_graphic.h"
#include "platform/audio/audio_clip.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"

using namespace wx;

namespace {

// Each name serves twice, as the object's name and as the key of the figure's skeleton data. The
// order is the order on screen from left to right.
const char* kFigures[5] = {"brann", "sola", "pim", "tobo", "marro"};

const char* kBadge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="360">
<circle cx="180" cy="192" r="160" fill="#e0a526"/>
<circle cx="180" cy="180" r="160" fill="#ffc93c" stroke="#3b2e4a" stroke-width="8"/>
<circle cx="180" cy="180" r="124" fill="#fff8ec"/>
<path d="M120 262 Q150 150 250 92 Q236 190 132 262 Z" fill="#4aa3f0" stroke="#3b2e4a" stroke-width="7" stroke-linejoin="round"/>
<path d="M132 258 Q170 176 238 112" fill="none" stroke="#3b2e4a" stroke-width="5" stroke-linecap="round"/>
<path d="M168 200 l30 -8 M190 168 l28 -6 M150 232 l26 -4" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>
<path d="M120 262 l-14 24" stroke="#3b2e4a" stroke-width="8" stroke-linecap="round"/>
<circle cx="246" cy="236" r="14" fill="#f06543"/><circle cx="92" cy="140" r="10" fill="#5cc060"/>
<circle cx="110" cy="100" r="7" fill="#9b6bde"/></svg>)svg";

const char* kSky = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="76">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
<stop offset="0%" stop-color="#8fd3f4"/><stop offset="100%" stop-color="#dff3ff"/></linearGradient></defs>
<rect width="200" height="76" fill="url(#g)"/>
<path d="M0 60 Q 50 48 100 58 T 200 56 V76 H0 Z" fill="#7cc96f"/></svg>)svg";

// "Zum, zum, yeah!": two bouncy low notes, then a bright chord that rings out.
AudioClipPtr Jingle() {
    // The sound is computed on the first call and kept in the static, so later calls return the
    // same clip without computing it again.
    static AudioClipPtr clip = [] {
        const int rate = 44100;
        struct Note {
            float at, length, freq;
        };
        // The two low notes come one after the other; the last three share the start 0.56 and so
        // sound as a chord.
        const std::vector<Note> notes = {{0.0f, 0.22f, 196.0f},
                                         {0.26f, 0.22f, 196.0f},
                                         {0.56f, 0.9f, 523.3f},
                                         {0.56f, 0.9f, 659.3f},
                                         {0.56f, 0.9f, 784.0f}};
        // Room for 1.6 seconds, 70560 samples of silence to add to. The chord ends at 0.56 + 0.9 =
        // 1.46 seconds, so a short silence follows it.
        std::vector<float> samples(static_cast<size_t>(1.6f * rate), 0.0f);
        for (const Note& n : notes) {
            int from = static_cast<int>(n.at * rate);
            int count = static_cast<int>(n.length * rate);
            // The second condition cuts off a note that would run past the end of the buffer, so a
            // longer note cannot write outside it.
            for (int i = 0; i < count && from + i < static_cast<int>(samples.size()); ++i) {
                float t = static_cast<float>(i) / rate;
                // Rises to full level within 0.005 seconds, which avoids a click at the start,
                // while the second factor fades the note: after 0.9 seconds exp(-3.6) leaves under
                // 3 percent.
                float env = std::min(1.0f, t * 200) * std::exp(-t * 4.0f);
                // A buzzing low voice for the "zum"s, a bell for the "yeah".
                float wave = n.freq < 300 ? std::sin(2 * kPi * n.freq * t) +
                                                0.4f * std::sin(2 * kPi * n.freq * 3 * t)
                                          : std::sin(2 * kPi * n.freq * t) +
                                                0.25f * std::sin(2 * kPi * n.freq * 2 * t);
                // Adds instead of assigning, or the chord would keep only its last note. The
                // factor leaves headroom for this: three notes reach at most 3 * 0.18 * 1.25 =
                // 0.675, below the full level of 1.
                samples[from + i] += 0.18f * env * wave;
            }
        }
        return AudioClip::FromSamples("zumzumyeah", std::move(samples), 1, rate);
    }();
    return clip;
}

// Both panels and the veil get their size here, so the veil covers a panel exactly, including the
// 40 beyond each edge.
GameObject* FullScreen(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Stretch({0, 0}, {1, 1}, -40, -40, -40, -40);
    return go;
}

// Makes one centred line that never wraps, in a box whose height follows the letters: size 150
// gives 240. The Text is returned so that the caller can still set its colour.
Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, pos, {1200, size * 1.6f});
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->wrap = false;
    return t;
}

// The five friends are read only after the first frame is shown: they appear seconds later,
// and the window should not wait for them.
class FiguresLater : public Component {
public:
    Ref<GameObject> panel;  // hidden until their turn, so they start as it shows
    void Start() override { StartRoutine(Add()); }

private:
    Routine Add() {
        co_await NextFrame{};
        // Looked up after the wait, not before: the panel may have gone in the meantime, and then
        // the routine ends without creating anything.
        GameObject* parent = panel.get();
        if (!parent) co_return;
        for (int i = 0; i < 5; ++i) {
            GameObject* f = GameObject::Create(kFigures[i], parent);
            // Places the five side by side around the middle: i = 0 gives -460, i = 2 gives 0 and
            // i = 4 gives 460. The step equals the width of 230, so changing one calls for
            // changing the other.
            f->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {-460.0f + 230.0f * i, -140},
                                                  {230, 300});
            auto* g = f->AddComponent<SkeletonGraphic>();
            g->skeletonData = SkeletonData::Figure(kFigures[i]);
            // The first, third and fifth wave while the two between them stand idle, so neighbours
            // never do the same.
            g->startingAnimation = i % 2 == 0 ? "wave" : "idle";
            g->raycastTarget = false;
        }
    }
};

void Build(Scene) {
    // When the program opens here, Boot creates no Main of its own, so without this call the
    // start-up would not run.
    scenes::AddMain();

    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::White();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;

    // The maker's badge on cream.
    GameObject* panel1 = FullScreen("Panel1", canvas);
    panel1->AddComponent<Image>()->color = Color::Hex("#fff8ec");
    GameObject* badge = GameObject::Create("Badge", panel1);
    badge->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 50}, {360, 360});
    badge->AddComponent<Image>()->sprite = Sprite::FromSvg("splash_badge", kBadge);
    Label(panel1, "Maker", "Quillon", 64, {0, -205})->color = Color::Hex("#3b2e4a");

    // The five friends under the game's name.
    GameObject* panel2 = FullScreen("Panel2", canvas);
    panel2->AddComponent<Image>()->sprite = Sprite::FromSvg("splash_sky", kSky);
    // Every letter has its own colour tag, so the colour of the returned Text is left alone,
    // unlike the line on the first panel.
    Label(panel2, "Name",
          "<color=#f06543>W</color><color=#ff9f43>h</color><color=#e8a317>e</color>"
          "<color=#5cc060>e</color><color=#4aa3f0>l</color><color=#9b6bde>i</color>"
          "<color=#ff8fb1>x</color>",
          150, {0, 190});
    panel2->SetActive(false);
    // Sits on the canvas and not on the panel it fills: the panel has just been switched off, and
    // its components wait until it shows.
    canvas->AddComponent<FiguresLater>()->panel = panel2;

    // Created after both panels so that it lies over them.
    GameObject* veil = FullScreen("Foreground", canvas);
    auto* veilImage = veil->AddComponent<Image>();
    veilImage->raycastTarget = false;

    GameObject* host = GameObject::Create("Splash");
    auto* splash = host->AddComponent<Menu::Splash>();
    splash->foreground = veilImage;
    splash->panel1 = panel1;
    splash->panel2 = panel2;
    // Computed while the scene is built, so the sound is ready before the splash needs it.
    splash->zumzumyeah = Jingle();
    splash->panelsParent = canvas;
    // The lobby's music and greeting, read while the panels show.
    splash->prepareLobby = [] {
        ProgramSounds::MenuMusic();
        AudioClip::DecodeSoon(ManagerSound::FindNarration("lobby_greeting"));
    };
}

}  // namespace

namespace scenes {

void RegisterSplash() {
    // The name must stay equal to what FirstScene() returns, or the program would ask for a scene
    // that is not registered.
    SceneManager::Register("Splash", Build);
}

}  // namespace scenes
