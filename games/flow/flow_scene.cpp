// The connect-the-dots game's scene: Brann's warm room, the grid in a cream frame in the middle,
// the progress bar along the top, the tutorial hand and the star bursts. The grids come from
// assets/levels.json (each with its solution beside it); every grid is a template that lays out
// its cells with a LevelCreator and then places its pairs of dots, little round friends of the
// five pipe colours.
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/flow/ball.h"
#include "games/flow/cell.h"
#include "games/flow/controller.h"
#include "games/flow/level_creator.h"
#include "games/flow/level_file.h"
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

constexpr const char* kAssets = "games/flow/assets/";
constexpr const char* kLevelFile = "games/flow/assets/levels.json";
// The grid's frame: cells are this wide together, whatever the grid's size.
constexpr float kFrame = 6.0f;
constexpr float kBoardY = -0.35f;
// A pipe bar lying, in cells: centre to centre and a round end's overlap past each.
constexpr Vec2 kBar{1.38f, 0.38f};
// Pipe colours by colour id, from the style sheet: red, blue, green, yellow, purple.
const char* const kColours[Flow::Controller::kPipes] = {"#f06543", "#4aa3f0", "#5cc060", "#ffc83d",
                                                        "#9b6bde"};

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

// A dot: a round friend of its pipe's colour with a face, so that a pair reads as two of a kind.
SpritePtr BallSprite(int id) {
    static SpritePtr made[Flow::Controller::kPipes];
    if (made[id]) return made[id];
    std::string c = kColours[id];
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
        "<circle cx='50' cy='50' r='44' fill='" +
        c +
        "' stroke='#3b2e4a' stroke-width='5'/>"
        "<ellipse cx='36' cy='30' rx='12' ry='7' fill='#ffffff' fill-opacity='0.45' "
        "transform='rotate(-25 36 30)'/>"
        "<circle cx='37' cy='47' r='9' fill='#ffffff'/><circle cx='63' cy='47' r='9' "
        "fill='#ffffff'/>"
        "<circle cx='38' cy='49' r='5' fill='#2d2340'/><circle cx='64' cy='49' r='5' "
        "fill='#2d2340'/>"
        "<circle cx='36' cy='46' r='1.8' fill='#ffffff'/><circle cx='62' cy='46' r='1.8' "
        "fill='#ffffff'/>"
        "<circle cx='27' cy='62' r='5' fill='#ff8fa3' fill-opacity='0.8'/>"
        "<circle cx='73' cy='62' r='5' fill='#ff8fa3' fill-opacity='0.8'/>"
        "<path d='M41 63 Q50 71 59 63' fill='none' stroke='#3b2e4a' stroke-width='3' "
        "stroke-linecap='round'/></svg>";
    made[id] = Sprite::FromSvg("flow_ball_" + std::to_string(id), svg);
    return made[id];
}

const AudioClipPtr& PathSound() {
    static const AudioClipPtr clip = Synth::Pop();
    return clip;
}

const AudioClipPtr& PathCompletedSound() {
    static const AudioClipPtr clip = Synth::Chime();
    return clip;
}

Template CellPrefab() {
    SpritePtr fill = Art("fill");
    SpritePtr segment = Art("segment");
    SpritePtr standing = Art("segment_upright");
    return {
        "Cell", [fill, segment, standing](GameObject& go) {
            auto* col = go.AddComponent<BoxCollider2D>();
            col->size = {1, 1};
            GameObject* fillGo = CreateSpriteObject("Fill", fill, &go, {0, 0}, {0.92f, 0.92f}, 2);
            GameObject* path = GameObject::Create("Path", &go);
            // A bar from this cell's centre to the centre of the cell the pipe came from,
            // with round ends, so that segments overlap into one smooth pipe.
            GameObject* seg = CreateSpriteObject("Segment", segment, path, {0.5f, 0}, kBar, 5);
            auto* cell = go.AddComponent<Flow::Cell>();
            cell->barLying = segment;
            cell->barStanding = standing;
            cell->barSize = kBar;
            cell->fillRenderer = fillGo->GetComponent<SpriteRenderer>();
            cell->pathTransform = path;
            cell->pathRenderer = seg->GetComponent<SpriteRenderer>();
        }};
}

Template LinePrefab(bool standing) {
    SpritePtr line = Art(standing ? "line_upright" : "line");
    Vec2 size = standing ? Vec2{0.025f, 1} : Vec2{1, 0.025f};
    return {"Line", [line, size](GameObject& go) { AddSprite(&go, line, size, 1); }};
}

Flow::Cell* CellAt(GameObject* cells, int x, int y) {
    for (auto& child : cells->transform().children()) {
        auto* c = child->GetComponent<Flow::Cell>();
        if (c && c->x == x && c->y == y) return c;
    }
    return nullptr;
}

Template LevelTemplate(const Flow::LevelData& data) {
    SpritePtr frame = Art("board");
    SpritePtr rim = Art("board_rim");
    Template cellPrefab = CellPrefab();
    Template linePrefab = LinePrefab(false);
    Template standingLinePrefab = LinePrefab(true);
    return {"Level " + data.name, [=](GameObject& root) {
                root.transform().localPosition = {0, kBoardY};
                // The cells come first: the tutorial hand looks at that child's children.
                GameObject* cells = GameObject::Create("Cells", &root);
                GameObject* linesH = GameObject::Create("LinesH", &root);
                GameObject* linesV = GameObject::Create("LinesV", &root);
                GameObject* frameGo =
                    CreateSpriteObject("Frame", frame, &root, {0, 0}, {kFrame, kFrame}, -1);
                CreateSpriteObject("Rim", rim, &root, {0, 0}, {kFrame + 0.5f, kFrame + 0.5f}, -2);
                auto* creator = root.AddComponent<Flow::LevelCreator>();
                creator->width = data.width;
                creator->height = data.height;
                creator->verticalLineSize = kFrame;
                creator->horizontalLineSize = kFrame;
                creator->verticalLinesParent = linesV;
                creator->horizontalLinesParent = linesH;
                creator->cellsParent = cells;
                creator->frameRenderer = frameGo->GetComponent<SpriteRenderer>();
                creator->cellPrefab = cellPrefab;
                creator->linePrefab = linePrefab;
                creator->standingLinePrefab = standingLinePrefab;
                creator->Apply();

                std::vector<Flow::Ball*> balls;
                for (const auto& dot : data.dots) {
                    Flow::Cell* cell = CellAt(cells, dot.x, dot.y);
                    if (!cell) continue;
                    cell->hasBall = true;
                    cell->ballId = dot.id;
                    GameObject* b = CreateSpriteObject(
                        "Ball", BallSprite(dot.id), cell->gameObject(), {0, 0}, {0.74f, 0.74f}, 10);
                    auto* ball = b->AddComponent<Flow::Ball>();
                    ball->id = dot.id;
                    ball->cell = cell;
                    for (Flow::Ball* other : balls) {
                        if (other->id != dot.id) continue;
                        other->partner = ball;
                        ball->partner = other;
                    }
                    balls.push_back(ball);
                }
                // The hand drags from one dot of the first pair to the other.
                int placed = 0;
                for (Flow::Ball* ball : balls) {
                    if (ball->id != 0) continue;
                    if (Flow::Cell* c = ball->cell.get())
                        c->transform().SetSiblingIndex(placed == 0 ? 0 : 5);
                    ++placed;
                }
            }};
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#f06543"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.45f};
    return bar;
}

Hand* MakeHand() {
    Hand* hand = Hand::Create();
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    hand->gameObject()->SetActive(false);
    return hand;
}

void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#ffe3d6");
    CreateSpriteObject("Background", Art("background"), nullptr, {0, 0}, {20, 8}, -100);

    GameObject* root = GameObject::Create("Flow");
    auto* c = root->AddComponent<Flow::Controller>();
    c->gameName = "Flow";
    c->character = 0;  // Brann
    c->iterations = 5;
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_flow");
    c->pathSound = PathSound();
    c->pathCompletedSound = PathCompletedSound();
    for (const char* hex : kColours) c->colors.push_back(Color::Hex(hex));
    Flow::LevelSet set = Flow::LevelFile::Load(kLevelFile);
    for (const auto& l : set.levels) c->levels.push_back(LevelTemplate(l));
    for (const auto& l : set.tutorial) c->tutorialLevels.push_back(LevelTemplate(l));

    c->bar = MakeProgressBar();
    c->hand = MakeHand();
    Wallet::Create();
}

}  // namespace

namespace games {

void RegisterFlow() {
    SceneManager::Register("Flow", Build);
}

}  // namespace games
