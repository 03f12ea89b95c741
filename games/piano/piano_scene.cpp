// The piano's scenes. "Piano": Sola's music room, eight coloured keys from C to C on a
// wooden case along the bottom, a lane above each key with the ring where its notes are to
// be played, the progress bar along the top and the start panel with Sola beside the play
// button; until it is pressed the keys play freely. "PianoFree": the same keyboard alone,
// every key simply playing.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "games/piano/backdrop_view.h"
#include "games/piano/controller.h"
#include "games/piano/fingers.h"
#include "games/piano/key.h"
#include "games/piano/line.h"
#include "games/piano/note.h"
#include "games/piano/note_zone.h"
#include "games/piano/piano_framing.h"
#include "games/piano/play_button.h"
#include "menus/progress_bar.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/animator.h"
#include "platform/anim/gradient.h"
#include "platform/anim/particle_system.h"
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

constexpr const char* kAssets = "games/piano/assets/";
// The keys from left to right: the white keys of one octave, C4 to C5.
const char* const kNoteNames[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
// One colour per key, the two Cs alike (as on a child's xylophone); a darker one for the
// notes' rims and the keys' lower edge.
const char* const kColors[] = {"#f06543", "#ff9f43", "#ffc83d", "#5cc060",
                               "#4aa3f0", "#9b6bde", "#ff8fb1", "#f06543"};
const char* const kDarks[] = {"#c9472b", "#e07b00", "#e8a317", "#3f9a45",
                              "#2f7fc8", "#7646b8", "#e0668c", "#c9472b"};
constexpr int kKeys = 8;
constexpr float kPitch = 1.4f;
constexpr Vec2 kKeySize{1.3f, 2.0f};
constexpr float kKeyY = -2.62f;
constexpr float kZoneY = -1.0f;
constexpr float kStartY = 2.55f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

float KeyX(int i) {
    return (static_cast<float>(i) - (kKeys - 1) / 2.0f) * kPitch;
}

// A struck key: the face dips and a white light flashes over it and fades.
AnimationClipPtr KeyAnimClip() {
    static const AnimationClipPtr clip = [] {
        auto c = std::make_shared<AnimationClip>("Key_Anim");
        AnimationCurve dip({{0, 0}, {0.05f, -0.08f}, {0.3f, 0}});
        c->SetCurve("Face", AnimProperty::LocalPositionY, dip);
        AnimationCurve glow({{0, 0}, {0.03f, 0.75f}, {0.4f, 0}});
        c->SetCurve("Glow", AnimProperty::ColorA, glow);
        return c;
    }();
    return clip;
}

GameObject* MakeKey(int i, GameObject* parent, Piano::Controller* c) {
    GameObject* go = GameObject::Create("Key" + std::to_string(i + 1), parent);
    go->transform().localPosition = {KeyX(i), kKeyY};
    auto* key = go->AddComponent<Piano::Key>();
    auto* col = go->AddComponent<BoxCollider2D>();
    col->size = kKeySize;
    // The key on its piece of the case, one opaque picture (the shadow and the case around it
    // are in the backdrop); the light over it is drawn only while it shows.
    GameObject* face = CreateSpriteObject("Face", Art("key_" + std::to_string(i + 1)), go, {0, 0},
                                          {kPitch, kKeySize.y}, 11);
    GameObject* glow = CreateSpriteObject("Glow", Art("key_glow"), go, {0, 0}, kKeySize, 15);
    glow->GetComponent<SpriteRenderer>()->color = Color{1, 1, 1, 0};
    key->outsideImage = face->GetComponent<SpriteRenderer>();
    key->innerImage = glow->GetComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<Animator>();
    // At rest until struck: the player would otherwise start on its first state.
    anim->AddState("Idle", std::make_shared<AnimationClip>("Idle"));
    anim->AddState("Key_Anim", KeyAnimClip());
    anim->defaultState = "Idle";
    key->anim = anim;
    c->keys.emplace_back(key);
    c->keySprites.push_back(Art("key_" + std::to_string(i + 1)));
    return go;
}

// A lane and its ring are drawn in the backdrop; these objects say where they are.
void MakeLane(int i, GameObject* parent, Piano::Controller* c) {
    float top = kStartY + 0.7f;
    GameObject* lane = GameObject::Create("Lane" + std::to_string(i + 1), parent);
    lane->transform().localPosition = {KeyX(i), (top + kZoneY) / 2};
    c->lines.emplace_back(lane->AddComponent<Piano::Line>());
    GameObject* zone = GameObject::Create("Zone" + std::to_string(i + 1), parent);
    zone->transform().localPosition = {KeyX(i), kZoneY};
    c->noteZones.emplace_back(zone->AddComponent<Piano::NoteZone>());
}

Template NoteTemplate() {
    return {"Note", [](GameObject& go) {
                auto* note = go.AddComponent<Piano::Note>();
                GameObject* back = CreateSpriteObject("Background", Art("note_back"), &go, {0, 0},
                                                      {0.9f, 0.9f}, 3);
                GameObject* ring =
                    CreateSpriteObject("Outline", Art("note_ring"), &go, {0, 0}, {0.9f, 0.9f}, 4);
                GameObject* glyph =
                    CreateSpriteObject("Glyph", nullptr, &go, {0, 0}, {0.62f, 0.62f}, 5);
                note->noteBackground = back->GetComponent<SpriteRenderer>();
                note->noteOutline = ring->GetComponent<SpriteRenderer>();
                note->noteSpriteRenderer = glyph->GetComponent<SpriteRenderer>();
                note->noteSprites = {Art("note_quarter"), Art("note_eighth"), Art("note_beamed")};
            }};
}

ParticleSystem* MakeEmitter(const char* name, GameObject* parent, SpritePtr sprite, Color color,
                            int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = std::move(sprite);
    ps->startColor = color;
    ps->sortingOrder = order;
    ps->colorOverLifetime = Gradient::FadeOut();
    return ps;
}

void MakeEmitters(GameObject* parent, Piano::Controller* c) {
    // A well-timed note: one big gold star that swells and fades, and confetti.
    ParticleSystem* good = MakeEmitter("GoodPS", parent, nullptr, Color::Hex("#ffc93c"), 60);
    good->startSize = {1.3f, 1.5f};
    good->startSpeed = {0.0f, 0.2f};
    good->startLifetime = {0.55f};
    good->sizeOverLifetime = AnimationCurve::Smooth({{0, 0.4f}, {0.3f, 1.1f}, {1, 0.8f}});
    ParticleSystem* confetti =
        MakeEmitter("ConfetisPS", parent, Art("confetti"), Color::Hex("#ff8fb1"), 61);
    confetti->startSize = {0.18f, 0.28f};
    confetti->startSpeed = {2.5f, 4.5f};
    confetti->spread = 150;
    confetti->gravity = {0, -7};
    confetti->startLifetime = {0.8f, 1.1f};
    // A note played a little early or late: a smaller blue star.
    ParticleSystem* regular = MakeEmitter("RegularPS", parent, nullptr, Color::Hex("#4aa3f0"), 60);
    regular->startSize = {0.8f};
    regular->startSpeed = {0.0f, 0.2f};
    regular->startLifetime = {0.45f};
    // A key with nothing to play: a small grey puff where the finger was.
    ParticleSystem* bad = MakeEmitter("BadPS", parent, Art("puff"), Color::Hex("#b9b0c4"), 62);
    bad->startSize = {0.9f};
    bad->startSpeed = {0.2f, 0.4f};
    bad->rotationSpeed = {-30.0f, 30.0f};
    bad->startRotation = {-15.0f, 15.0f};
    bad->startLifetime = {0.6f};
    c->goodPS = good;
    c->confetisPS = confetti;
    c->regularPS = regular;
    c->badPS = bad;
}

// A key that simply plays sends a note of its colour floating up.
ParticleSystem* MakeFreeNotes(GameObject* parent) {
    ParticleSystem* notes = MakeEmitter("NotesPS", parent, Art("note_quarter"), Color::White(), 60);
    notes->startSize = {0.95f, 1.2f};
    notes->startSpeed = {1.6f, 2.2f};
    notes->direction = 90;
    notes->spread = 40;
    notes->startRotation = {-20.0f, 20.0f};
    notes->rotationSpeed = {-40.0f, 40.0f};
    notes->startLifetime = {1.1f, 1.4f};
    return notes;
}

GameObject* MakeStartPanel(Piano::Controller* c) {
    GameObject* panel = GameObject::Create("PlayButton");
    panel->transform().localPosition = {0, 0.75f};
    GameObject* sola = GameObject::Create("Sola", panel);
    sola->transform().localPosition = {-2.1f, -1.25f};
    sola->transform().localScale = {0.85f, 0.85f};
    auto* figure = sola->AddComponent<SkeletonAnimation>();
    figure->skeletonData = SkeletonData::Figure("sola");
    figure->startingAnimation = "wave";
    figure->startingLoop = true;
    figure->sortingOrder = 80;
    GameObject* button =
        CreateSpriteObject("Button", Art("play_button"), panel, {0.9f, 0.1f}, {2.4f, 2.4f}, 81);
    button->AddComponent<CircleCollider2D>()->radius = 1.05f;
    button->AddComponent<Piano::PlayButton>()->controller = c;
    return panel;
}

Piano::Controller* BuildRoom(bool freeMode) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#fff4cf");
    camGo->AddComponent<Piano::PianoFraming>()->Fit();

    // The room, and on the game's the lanes with their rings: one opaque picture, wide and
    // tall enough for 21:9 and for the taller view of 4:3 (tools/make_backdrop.py draws it).
    const Vec2 backdropAt{0, 0.4f}, backdropSize{22, 10};
    SpritePtr backdrop = Art(freeMode ? "backdrop_free" : "backdrop");
    GameObject* backGo =
        CreateSpriteObject("Background", backdrop, nullptr, backdropAt, backdropSize, -100);
    auto* view = backGo->AddComponent<Piano::BackdropView>();
    view->camera = cam;
    view->whole = backdrop;
    view->centre = backdropAt;
    view->size = backdropSize;
    view->Fit();

    GameObject* root = GameObject::Create("Piano");
    auto* c = root->AddComponent<Piano::Controller>();
    c->gameName = "Piano";
    c->character = 1;  // Sola
    c->freeMode = freeMode;
    c->instructionSound = ManagerSound::NarrationKey(freeMode ? "piano_free" : "instruction_piano");

    GameObject* keys = GameObject::Create("Keys", root);
    keys->AddComponent<Piano::Fingers>()->controller = c;
    for (int i = 0; i < kKeys; ++i) {
        MakeKey(i, keys, c);
        Color main = Color::Hex(kColors[i]);
        c->noteColors.push_back(main);
        c->noteOutlines.push_back(Color::Hex(kDarks[i]));
        c->noteSounds.push_back(Synth::Note(kNoteNames[i], 2.0));
    }
    return c;
}

void Build(Scene) {
    Piano::Controller* c = BuildRoom(false);
    GameObject* root = c->gameObject();
    GameObject* lanes = GameObject::Create("Lanes", root);
    for (int i = 0; i < kKeys; ++i) MakeLane(i, lanes, c);
    GameObject* start = GameObject::Create("StartLine", root);
    start->transform().localPosition = {0, kStartY};
    c->startPosition = start;
    c->notePrefab = NoteTemplate();
    c->noteSpeed = 1.9f;
    c->gameNegraDuration = 0.75f;
    c->playSongNegraDuration = 0.42f;
    c->goodDistance = 0.3f;
    c->soonDistance = 0.75f;
    c->scorePerNote = 1;
    c->songsToPlay = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    MakeEmitters(root, c);

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#ffc83d"), 100);
    bar->transform().localPosition = {0, 3.2f};
    c->progressBar = bar;

    // The lose view is the finish screen's; this one stays hidden.
    GameObject* lose = GameObject::Create("LoseScreen", root);
    lose->SetActive(false);
    c->loseScreen = lose;
    c->sadTrumpet = Synth::Buzz();

    c->playButton = MakeStartPanel(c);
    // Before the play button the keys are there to be tried: they play, and are not judged.
    c->freePS = MakeFreeNotes(root);

    Hand* hand = Hand::Create();
    hand->gameObject()->SetActive(false);
    c->hand = hand;
}

void BuildFree(Scene) {
    Piano::Controller* c = BuildRoom(true);
    c->playInstructionOnEnter = true;
    // Sola listens above the keys, and each key sends a note of its colour floating up.
    GameObject* sola = GameObject::Create("Sola", c->gameObject());
    sola->transform().localPosition = {0, -1.35f};
    auto* figure = sola->AddComponent<SkeletonAnimation>();
    figure->skeletonData = SkeletonData::Figure("sola");
    figure->startingAnimation = "idle";
    figure->sortingOrder = 8;
    c->freePS = MakeFreeNotes(c->gameObject());
}

}  // namespace

namespace games {

void RegisterPiano() {
    SceneManager::Register("Piano", Build);
    SceneManager::Register("PianoFree", BuildFree);
}

}  // namespace games
