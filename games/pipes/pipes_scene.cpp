// The pipes' scene: Brann's room, a board of pipe pieces on cream tiles, the tap above the
// top-left piece and the flower pot past the bottom-right one, which the water reaches when
// the way is through. Grids of 4 x 4 growing to 5 x 5; six piece templates, the straight
// and the bend in each of the orientations the path needs.
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/pipes/controller.h"
#include "games/pipes/piece.h"
#include "menus/progress_bar.h"
#include "platform/anim/particle_system.h"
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

// A relative path: Art puts it before the bare picture name and adds the extension.
constexpr const char* kAssets = "games/pipes/assets/";

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

enum class Shape { Straight, Bend };

// A piece of one unit: its tile, the turning picture (pipe and water) and its joint markers.
// `quarter` turns the drawing, and its openings with it, counter-clockwise.
Template PieceTemplate(Shape shape, int quarter) {
    bool straight = shape == Shape::Straight;
    SpritePtr pipe = Art(straight ? "straight" : "corner");
    SpritePtr water = Art(straight ? "water_straight" : "water_corner");
    SpritePtr joint = Art("joint");
    std::string name = std::string(straight ? "Straight" : "Bend") + std::to_string(quarter);
    // The builder captures by value, because it runs after this function has returned; the pieces
    // made from one template share its loaded sprites.
    return Template{
        name, [=](GameObject& go) {
            // The collider sits on the piece's root, not on the graphic, so the area that takes
            // taps neither turns nor swells with the picture.
            auto* col = go.AddComponent<BoxCollider2D>();
            col->size = {1, 1};
            auto* p = go.AddComponent<Pipes::Piece>();
            // Drawn open to the top and the bottom, or to the top and the right.
            p->n = true;
            p->s = straight;
            p->e = !straight;
            // Turns the openings without touching state, which counts only the turns made later.
            // Bend 0 is open at n and e, Bend 1 at n and w.
            for (int i = 0; i < quarter; ++i) p->TurnOpenings();
            GameObject* graphic = GameObject::Create("Graphic", &go);
            GameObject* art = CreateSpriteObject("Pipe", pipe, graphic, {0, 0}, {1, 1}, 3);
            // The template's own quarter is set on the pipe, one level below the graphic. Piece
            // writes absolute angles to the graphic from state, starting at 0, so a quarter set
            // there would be lost at the first turn and the picture would no longer match the
            // openings.
            art->transform().localRotation = 90.0f * static_cast<float>(quarter);
            // A child of the pipe, so the water takes both the template's quarter and the player's
            // turns.
            GameObject* path = CreateSpriteObject("Water", water, art, {0, 0}, {1, 1}, 4);
            path->SetActive(false);
            p->targetGraphic = graphic;
            p->path = path;
            // Middles of the cell's edges in the order above, below, left, right, which is the
            // index order of Piece::connections. The joints hang from the root, so they keep their
            // sides while the pipe turns.
            const Vec2 at[4] = {{0, 0.5f}, {0, -0.5f}, {-0.5f, 0}, {0.5f, 0}};
            for (int i = 0; i < 4; ++i) {
                GameObject* j = CreateSpriteObject("Joint" + std::to_string(i), joint, &go, at[i],
                                                   {0.56f, 0.22f}, 6);
                // The marker is drawn wide and low, which suits the top and bottom edges; on the
                // left and right it has to stand upright.
                if (i >= 2) j->transform().localRotation = 90;
                auto* r = j->GetComponent<SpriteRenderer>();
                r->SetEnabled(false);
                p->connections[i] = r;
            }
        }};
}

const AudioClipPtr& TurnSound() {
    // Made on the first call and shared from then on. The player test looks for this clip's name
    // in the log, so a new name must be changed there too.
    static const AudioClipPtr clip = [] {
        AudioClipPtr c = Synth::Pop();
        c->setName("pipes_turn");
        return c;
    }();
    return clip;
}

const AudioClipPtr& WaterSound() {
    // The rush of the water through the pipes, known by its own name in the log.
    static const AudioClipPtr clip = [] {
        AudioClipPtr c = Synth::Whoosh(5);
        c->setName("pipes_water");
        return c;
    }();
    return clip;
}

ParticleSystem* MakeDrops(GameObject* parent) {
    GameObject* go = GameObject::Create("Drops", parent);
    go->transform().localPosition = {-0.12f, 0.05f};
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = Art("drop");
    // The same blue as the controller's pathColor, so the drops match the water in the pipes.
    ps->color = Color::Hex("#4aa3f0");
    ps->sortingOrder = 40;
    ps->rateOverTime = 36;
    ps->startLifetime = {0.5f, 0.8f};
    ps->startSpeed = {1.2f, 2.4f};
    ps->startSize = {0.2f, 0.3f};
    ps->startRotation = {0, 0};
    ps->rotationSpeed = {0, 0};
    ps->direction = 30;
    ps->spread = 40;
    ps->gravity = {0, -9};
    return ps;
}

// The board under a grid: Brann's red with a cream tile in every cell (100 pixels a cell).
SpritePtr FrameArt(int width, int height) {
    static std::map<std::pair<int, int>, SpritePtr> made;
    // A new key gives an empty entry, and the reference stays valid in the map, so the assignment
    // at the end fills the cache. The five grids of a run need only three pictures: 4x4, 5x4 and
    // 5x5.
    SpritePtr& art = made[{width, height}];
    if (art) return art;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(width * 100) + "\" height=\"" + std::to_string(height * 100) +
                      "\"><rect width=\"" + std::to_string(width * 100) + "\" height=\"" +
                      std::to_string(height * 100) + "\" rx=\"14\" fill=\"#f06543\"/>";
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // A tile takes fewer than 300 characters. Text past the buffer's end would be cut off
            // and leave broken SVG, so a longer tile needs a larger buffer.
            char tile[480];
            int cx = x * 100, cy = y * 100;
            // The tile starts 4 pixels into its cell and is 91 wide, so the red shows between
            // neighbours: the second column's tile spans 104 to 195.
            std::snprintf(tile, sizeof tile,
                          "<rect x=\"%d\" y=\"%d\" width=\"91\" height=\"91\" rx=\"15\" "
                          "fill=\"#fff8ec\" stroke=\"#f7b49f\" stroke-width=\"4\"/>"
                          "<g fill=\"#f7b49f\"><circle cx=\"%d\" cy=\"%d\" r=\"3.5\"/>"
                          "<circle cx=\"%d\" cy=\"%d\" r=\"3.5\"/><circle cx=\"%d\" "
                          "cy=\"%d\" r=\"3.5\"/><circle cx=\"%d\" cy=\"%d\" r=\"3.5\"/></g>",
                          cx + 4, cy + 4, cx + 16, cy + 16, cx + 84, cy + 16, cx + 16, cy + 84,
                          cx + 84, cy + 84);
            svg += tile;
        }
    }
    svg += "</svg>";
    art =
        Sprite::FromSvg("pipes_frame_" + std::to_string(width) + "x" + std::to_string(height), svg);
    return art;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#ffe3d6");
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0}, {20, 8}, -100);

    // Starts without a picture, since that depends on the grid's size; the controller gets
    // FrameArt below to supply it.
    GameObject* frame = CreateSpriteObject("Frame", nullptr, nullptr, {0, 0}, {1, 1}, -5);
    auto* frameRenderer = frame->GetComponent<SpriteRenderer>();

    GameObject* pieces = GameObject::Create("Pieces");
    GameObject* tap = CreateSpriteObject("Tap", Art("tap"), nullptr, {0, 0}, {1, 1}, 8);
    GameObject* flowers =
        CreateSpriteObject("Flowers", Art("flowers"), nullptr, {0, 0}, {1.4f, 1.0f}, 8);

    GameObject* ctl = GameObject::Create("Controller");
    auto* c = ctl->AddComponent<Pipes::Controller>();
    c->gameName = "Pipes";
    c->character = 0;  // Brann
    c->iterations = 5;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_pipes");
    // The player test allows 20 frames for each turn; a longer turn would still hold the lock at
    // the next tap, and that tap would be dropped.
    c->pieceAnimationDuration = 0.25f;
    c->pieceGrowSize = 1.15f;
    c->pathColor = Color::Hex("#4aa3f0");
    // Width first, one entry for each of the five iterations.
    c->sizes = {{4, 4}, {4, 4}, {5, 4}, {5, 5}, {5, 5}};
    c->piecesParent = pieces;
    c->frameRenderer = frameRenderer;
    c->frameArt = FrameArt;
    c->inlet = tap;
    c->outlet = flowers;
    // For square cells this room allows at most 5.5 / 4 = 1.375 for a 4x4 grid and 5.5 / 5 = 1.1
    // for 5x5, so height is the limit for both and maxCellSize is not reached.
    c->area = {-3.6f, -3.45f, 6.0f, 5.5f};
    c->maxCellSize = 1.4f;
    c->showPath = true;
    c->showConnections = true;
    c->pipeSound = TurnSound();
    c->waterSound = WaterSound();
    // Together these cover the six ways to pair two sides: n-s, w-e, then n-e, n-w, s-w and s-e. A
    // straight needs only two quarters, because a third would repeat the first.
    c->piecePrefabs = {PieceTemplate(Shape::Straight, 0), PieceTemplate(Shape::Straight, 1),
                       PieceTemplate(Shape::Bend, 0),     PieceTemplate(Shape::Bend, 1),
                       PieceTemplate(Shape::Bend, 2),     PieceTemplate(Shape::Bend, 3)};
    // Hung from the flowers, so the drops follow the outlet wherever it is placed.
    c->gotasParticleSystem = MakeDrops(flowers);

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {4.4f, 0.5f}, Color::Hex("#4aa3f0"), 100);
    bar->transform().localPosition = {1.3f, 3.2f};
    c->progressBar = bar;
    Hand* hand = Hand::Create();
    // Inactive from the start, so the hand is not seen before the controller's delay has passed.
    hand->gameObject()->SetActive(false);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

// The scene name equals the controller's gameName, and the player test uses it both to reach the
// game and to find the win in the saved profile, so the three must change together.
void RegisterPipes() {
    SceneManager::Register("Pipes", Build);
}

}  // namespace games
