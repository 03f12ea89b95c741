// The addition game's scene: Tobo's green room. On the left a board with the sum in big
// numbers, its first number as a row of red dots, its second as a row of blue dots and the
// answer as a row of green dots that light one by one; below it the ball button and the check
// button. On the right the box that the balls drop into, and Tobo beside it.
#include <string>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/operations/answer_button.h"
#include "games/operations/check_button.h"
#include "games/operations/controller.h"
#include "games/operations/dots_holder.h"
#include "menus/progress_bar.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using namespace wx;

namespace {

constexpr const char* kAssets = "games/operations/assets/";

// Takes the bare file name, without folder or extension; the path is relative to the resource
// roots.
SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

// The board, in world units.
constexpr Vec2 kPanelCentre{-2.5f, 0.45f};
// Around its centre the panel spans x from -4.85 to -0.15 and y from -1.3 to 2.2; labels and dot
// rows are placed by hand inside that area.
constexpr Vec2 kPanelSize{4.7f, 3.5f};
// Centre of the first dot. With a pitch of 0.46 the ninth lies at -4.35 + 8 * 0.46 = -0.67, so the
// row ends at -0.47, still on the panel. Dots of 0.4 leave gaps of 0.06.
constexpr float kDotsLeft = -4.35f;
constexpr float kDotPitch = 0.46f;
constexpr float kDotSize = 0.4f;
// Matches the maxResult set in Build; a larger maximum would need more dots, since the holder
// cannot show more than it has.
constexpr int kDots = 9;
// The box: inner floor and walls.
constexpr Vec2 kBoxCentre{1.9f, -0.7f};
// The box covers x from 0.4 to 3.4 and y from -2.0 to 0.6.
constexpr Vec2 kBoxSize{3.0f, 2.6f};
constexpr float kBallRadius = 0.22f;

// Builds one row at the height y. With slots, an empty picture lies under each dot at order 2,
// below the dot's 3; it is not given to the holder, so it stays visible while its dot is hidden.
Operations::DotsHolder* MakeDots(const char* name, const char* sprite, float y, bool slots) {
    GameObject* row = GameObject::Create(name);
    auto* holder = row->AddComponent<Operations::DotsHolder>();
    for (int i = 0; i < kDots; ++i) {
        Vec2 at{kDotsLeft + i * kDotPitch, y};
        if (slots)
            CreateSpriteObject("Slot" + std::to_string(i + 1), Art("dot_empty"), row, at,
                               {kDotSize, kDotSize}, 2);
        GameObject* dot = CreateSpriteObject("Dot" + std::to_string(i + 1), Art(sprite), row, at,
                                             {kDotSize, kDotSize}, 3);
        // Added from left to right, which is the order in which the holder lights them.
        holder->dots.emplace_back(dot);
    }
    return holder;
}

// A label on the canvas at a world point: the canvas follows the view's height, so one world
// unit is a hundred canvas units from the middle.
Text* MakeLabel(const char* name, GameObject* canvas, Vec2 world, Vec2 size, TextAnchor align) {
    GameObject* go = GameObject::Create(name, canvas);
    // The world point (-1.25, 1.55) becomes (-125, 155) from the canvas centre. This agrees with
    // the sprites only while the canvas is matched to the height, as Build sets it.
    go->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, world * 100, size);
    auto* t = go->AddComponent<Text>();
    t->fontSize = 88;
    t->bold = true;
    t->alignment = align;
    t->wrap = false;
    t->color = Color::Hex("#3b2e4a");
    return t;
}

// The recipe behind each ball that AddBall drops. It captures nothing and uses constants only, so
// it can outlive Build.
Template BallTemplate() {
    return {"Ball", [](GameObject& go) {
                // Each ball drops in from above the box's left side.
                go.transform().localPosition = {kBoxCentre.x - 0.9f,
                                                kBoxCentre.y + kBoxSize.y / 2 + 0.7f};
                // Order 12 draws the balls in front of the box, which is at 10. The picture is
                // twice the radius wide, the same size as the collider below.
                AddSprite(&go, Art("ball"), {2 * kBallRadius, 2 * kBallRadius}, 12);
                auto* col = go.AddComponent<CircleCollider2D>();
                col->radius = kBallRadius;
                col->bounciness = 0.35f;
                col->friction = 0.3f;
                auto* rb = go.AddComponent<Rigidbody2D>();
                // With a mass of 1, the sideways impulse from AddBall equals the speed it adds.
                rb->mass = 1;
                rb->angularDrag = 0.4f;
            }};
}

// Gives the box picture three colliders and leaves the top open for the balls. Positions are
// relative to the box's centre: the floor lies at -1.3 + 0.06 = -1.24. The side walls are 2.8 high
// and raised by 0.1, so they run from -1.3 to 1.5 and stand 0.2 above the picture's rim. Their
// inner faces are at 1.31 either side, leaving 2.62, room for five balls of 0.44 abreast.
void MakeBox(GameObject* parent) {
    GameObject* box = CreateSpriteObject("Box", Art("box"), parent, kBoxCentre, kBoxSize, 10);
    float hw = kBoxSize.x / 2, hh = kBoxSize.y / 2;
    // Walls and floor: the picture's orange rim, 0.1 units thick.
    struct Wall {
        const char* name;
        Vec2 at, size;
    } walls[] = {{"Floor", {0, -hh + 0.06f}, {kBoxSize.x, 0.12f}},
                 {"WallLeft", {-hw + 0.13f, 0.1f}, {0.12f, kBoxSize.y + 0.2f}},
                 {"WallRight", {hw - 0.13f, 0.1f}, {0.12f, kBoxSize.y + 0.2f}}};
    for (const Wall& w : walls) {
        GameObject* go = GameObject::Create(w.name, box);
        go->transform().localPosition = w.at;
        auto* col = go->AddComponent<BoxCollider2D>();
        col->size = w.size;
        col->friction = 0.5f;
    }
}

ProgressBar* MakeProgressBar() {
    ProgressBar* bar =
        ProgressBar::Create("ProgressBar", nullptr, {5.2f, 0.5f}, Color::Hex("#5cc060"), 100);
    bar->transform().localPosition = {0, 3.75f - 0.55f};
    return bar;
}

// Creates the controller first and then hands it each part as it is made. The references must all
// be in place before play starts, because Start2 uses the hand and the first sum fills the labels
// and dots.
void Build(Scene) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#e2f6da");
    CreateSpriteObject("Room", Art("room"), nullptr, {0, 0}, {20, 8}, -100);

    // The fixture and the benchmark find the controller by this object name.
    GameObject* root = GameObject::Create("Operations");
    auto* c = root->AddComponent<Operations::Controller>();
    c->gameName = "Operations";
    c->character = 3;  // Tobo
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_operations");
    c->minResult = 1;
    c->maxResult = 9;
    c->ballForceMin = 0.4f;
    c->ballForceMax = 1.6f;
    c->ballSound = Synth::Drum(DrumKind::Kick, 3);
    // The position in the list must equal the number spoken, so the clips are added in order from
    // 0 without gaps.
    for (int n = 0; n <= 10; ++n)
        c->numberNarrations.push_back(
            ManagerSound::NarrationKey("operations_n" + std::to_string(n)));
    c->plusNarration = ManagerSound::NarrationKey("operations_plus");
    c->equalsNarration = ManagerSound::NarrationKey("operations_equals");

    GameObject* board =
        CreateSpriteObject("Board", Art("panel"), nullptr, kPanelCentre, kPanelSize, 1);
    (void)board;
    CreateSpriteObject("ResultSlot", Art("slot"), nullptr, {-1.25f, 1.55f}, {1.3f, 1.05f}, 2);
    c->dotsHolder1 = MakeDots("DotsFirst", "dot_red", 0.75f, false);
    c->dotsHolder2 = MakeDots("DotsSecond", "dot_blue", 0.2f, false);
    CreateSpriteObject("Line", Art("bar"), nullptr, {kPanelCentre.x, -0.17f}, {4.2f, 0.16f}, 2);
    // Only the answer's row has slots, so the child sees places still to be filled; the rows of
    // the two numbers show just their dots.
    c->dotsHolderResult = MakeDots("DotsResult", "dot_green", -0.6f, true);

    GameObject* canvas = GameObject::Create("Canvas");
    // Matching the height fully is what keeps a hundred canvas units to one world unit for
    // MakeLabel.
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
    c->operationText =
        MakeLabel("Operation", canvas, {-3.3f, 1.55f}, {270, 120}, TextAnchor::MiddleRight);
    c->operationText->bestFit = true;
    c->resultText =
        MakeLabel("Result", canvas, {-1.25f, 1.55f}, {130, 120}, TextAnchor::MiddleCenter);

    GameObject* answer = CreateSpriteObject("AnswerButton", Art("button_ball"), nullptr,
                                            {-3.55f, -2.55f}, {1.55f, 1.55f}, 5);
    answer->AddComponent<CircleCollider2D>()->radius = 0.8f;
    // Needs no controller assigned, since the controller's constructor has already set the static
    // reference; the check button below holds its own and must be given it.
    answer->AddComponent<Operations::AnswerButton>();
    GameObject* check = CreateSpriteObject("CheckButton", Art("button_check"), nullptr,
                                           {-1.35f, -2.55f}, {1.55f, 1.55f}, 5);
    check->AddComponent<CircleCollider2D>()->radius = 0.8f;
    check->AddComponent<Operations::CheckButton>()->controller = c;
    // The place the hand points to once enough balls are in.
    c->checkButton = check;

    GameObject* play = GameObject::Create("Play");
    MakeBox(play);
    // Holds nothing but balls: ClearBalls destroys every child of this object, so the box and its
    // walls are kept outside it, under Play.
    GameObject* balls = GameObject::Create("Balls", play);
    c->ballsParent = balls;
    c->ballPrefab = BallTemplate();

    GameObject* tobo = GameObject::Create("Tobo");
    tobo->transform().localPosition = {4.3f, -3.7f};
    tobo->transform().localScale = {0.42f, 0.42f};
    auto* fig = tobo->AddComponent<SkeletonAnimation>();
    fig->skeletonData = SkeletonData::Figure("tobo");
    fig->startingAnimation = "idle";
    fig->sortingOrder = 20;
    c->spine = fig;

    c->progressBar = MakeProgressBar();
    Hand* hand = Hand::Create();
    // Starts on the ball button, at the same coordinates, to show the first thing to press.
    hand->transform().localPosition = {-3.55f, -2.55f};
    c->hand = hand;
    // CheckAnswer takes its burst of stars from the wallet's shared instance and skips it when
    // there is none.
    Wallet::Create();
}

}  // namespace

namespace games {

// Restart2 loads the scene by this same name, so the two strings must stay equal.
void RegisterOperations() {
    SceneManager::Register("Operations", Build);
}

}  // namespace games
