// The maze's scene: Brann's room, the board with its walls, Brann rolled up as the ball, the
// honey pot to reach and the progress bar over the maze. "MazeEditor" is the same scene with
// the editor on: walls are drawn with the pointer and levels loaded and saved by name.
#include <cstdio>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/maze/controller.h"
#include "games/maze/end_maze.h"
#include "games/maze/line.h"
#include "games/maze/maze_creator.h"
#include "games/maze/maze_editor_panel.h"
#include "games/maze/maze_framing.h"
#include "menus/progress_bar.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/maze/assets/";
// The level files, in the order of their size.
constexpr int kLevelCount = 12;
constexpr float kWallThickness = 0.16f;
constexpr float kBallRadius = 0.3f;

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

std::vector<Maze::LevelText> Levels() {
    std::vector<Maze::LevelText> out;
    for (int i = 1; i <= kLevelCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "maze%02d", i);
        std::string path = std::string(kAssets) + "levels/" + name + ".json";
        bool ok = false;
        std::string text = Resources::ReadText(path, &ok);
        if (!ok) {
            Debug::LogError(std::string("Maze: level file ") + path + " not found");
            continue;
        }
        out.push_back({name, std::move(text)});
    }
    return out;
}

// A wall segment: one unit long from its position upward (turned a quarter for horizontals),
// its rounded ends overlapping its neighbours' at the corners.
Template LineTemplate() {
    SpritePtr wall = Art("wall");
    if (wall) wall->pivot = {0.5f, 0.1f / 1.2f};
    return Template{"Line", [wall](GameObject& go) {
                        SpriteRenderer* r = AddSprite(&go, wall, {0.2f, 1.2f}, 5);
                        auto* col = go.AddComponent<BoxCollider2D>();
                        col->size = {kWallThickness, 1.0f};
                        col->offset = {0, 0.5f};
                        col->friction = 0;
                        auto* line = go.AddComponent<Maze::Line>();
                        line->sr = r;
                    }};
}

GameObject* MakeBall() {
    GameObject* ball = GameObject::Create("Ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->drag = 3.0f;
    rb->mass = 1;
    // Brann keeps his face up while he rolls.
    rb->fixedRotation = true;
    auto* col = ball->AddComponent<CircleCollider2D>();
    col->radius = kBallRadius;
    col->friction = 0;
    col->bounciness = 0.2f;
    CreateSpriteObject("Face", Art("ball"), ball, {0, 0},
                       {2 * kBallRadius * 1.25f, 2 * kBallRadius * 1.25f}, 20);
    return ball;
}

void Build(Scene, bool editing) {
    Physics2D::SetGravity({0, 0});
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#ffe3d6");
    auto* framing = camGo->AddComponent<Maze::MazeFraming>();
    // Rides on the camera, so it covers 21:9 and a little more at every zoom.
    GameObject* background =
        CreateSpriteObject("Background", Art("background"), camGo, {0, 0}, {20, 8}, -100);

    GameObject* anchor = GameObject::Create("MazeAnchor");
    GameObject* board = CreateSpriteObject("Board", nullptr, anchor, {0, 0}, {0, 0}, -10);
    framing->board = board;

    GameObject* springAnchor = GameObject::Create("SpringAnchor");
    auto* anchorBody = springAnchor->AddComponent<Rigidbody2D>();
    anchorBody->bodyType = RigidbodyType2D::Kinematic;
    anchorBody->gravityScale = 0;

    GameObject* ball = MakeBall();
    auto* spring = ball->AddComponent<SpringJoint2D>();
    spring->connectedBody = anchorBody;
    spring->autoConfigureDistance = false;
    spring->distance = 0.005f;
    spring->frequency = 1.1f;
    spring->dampingRatio = 0.7f;
    spring->SetEnabled(false);

    GameObject* finish = GameObject::Create("Finish");
    // The pot stands half a cell under the finish point, on the cell's centre.
    GameObject* goal =
        CreateSpriteObject("Goal", Art("goal"), finish, {0, -0.5f}, {0.85f, 0.85f}, 15);
    auto* trigger = goal->AddComponent<CircleCollider2D>();
    trigger->radius = 0.22f;
    trigger->isTrigger = true;
    goal->AddComponent<Maze::EndMaze>();

    GameObject* ctlGo = GameObject::Create("Controller");
    auto* creator = ctlGo->AddComponent<Maze::MazeCreator>();
    creator->editing = editing;
    creator->width = 6;
    creator->height = 5;
    creator->distance = 0;
    creator->linePrefab = LineTemplate();
    creator->mazeAnchor = anchor;
    creator->player = ball;
    creator->end = finish;
    creator->backgroundRenderer = background->GetComponent<SpriteRenderer>();
    creator->normalSprite = Color::White();
    creator->diffuseSprite = Color::Hex("#ffe9c9");
    framing->creator = creator;

    auto* c = ctlGo->AddComponent<Maze::Controller>();
    // A W typed into the editor's file name would end its "level": under the editor's own
    // name it cannot record the game as won.
    c->gameName = editing ? "MazeEditor" : "Maze";
    c->character = 0;  // Brann
    c->iterations = 5;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_maze");
    c->player = ball;
    c->finishPos = goal;
    c->springTransform = springAnchor;
    c->mazeCreator = creator;
    c->minSpringDistance = 0.35f;
    c->maxSpringDistance = 1.1f;
    c->levels = Levels();

    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", camGo, {5.2f, 0.5f}, Color::Hex("#f06543"), 100);
    bar->transform().localPosition = {0, Maze::MazeFraming::kHalfHeight - 0.55f};
    c->progressBar = bar;

    if (editing) {
        creator->editorCanvas = Maze::MazeEditorPanel::Create(creator);
        // The editor has no run to follow.
        bar->gameObject()->SetActive(false);
    } else {
        c->hand = Hand::Create();
    }
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterMaze() {
    SceneManager::Register("Maze", [](Scene s) { Build(s, false); });
    SceneManager::Register("MazeEditor", [](Scene s) { Build(s, true); });
}

}  // namespace games
