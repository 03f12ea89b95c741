// Battleships' scene: Brann's room with two seas of 10 x 10 cells in their frames (the child's
// in Brann's red, the device's in purple), the row letters and column numbers beside them, the
// panel of four ships to drag (a boat, a submarine, a liner and a canoe), the tutorial hand and
// the star bursts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/hand.h"
#include "core/manager_sound.h"
#include "core/program_sounds.h"
#include "core/wallet.h"
#include "games/battleships/action_on_mouse.h"
#include "games/battleships/board.h"
#include "games/battleships/cell.h"
#include "games/battleships/controller.h"
#include "games/battleships/coordinates.h"
#include "games/battleships/layout.h"
#include "games/battleships/mark.h"
#include "games/battleships/motion.h"
#include "games/battleships/panel.h"
#include "games/battleships/panel_entry.h"
#include "games/battleships/placed.h"
#include "games/battleships/reach.h"
#include "platform/anim/animation_curve.h"
#include "platform/audio/synth.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/screen_layout.h"
#include "platform/sprite.h"
#include "platform/sprite_factory.h"

using namespace wx;
using Battleships::Layout;

namespace {

constexpr const char* kAssets = "games/battleships/assets/";
// Ten of them span the 7-unit sea. The dragged picture in the controller uses the same 0.7, and
// half of it, 0.35, for its offset, so a change here has to be made there too.
constexpr float kCell = 0.7f;  // a cell in the board's own units (its play area is 7 x 7)

SpritePtr Art(const std::string& name) {
    return Sprite::Load(std::string(kAssets) + name + ".svg");
}

struct Sounds {
    AudioClipPtr splash = Synth::Whoosh(3);
    AudioClipPtr hit = Synth::Drum(DrumKind::Kick, 2);
    AudioClipPtr place = Synth::Pop();
    AudioClipPtr pickUp = Synth::Click();
    AudioClipPtr discovered = Synth::Chime();
};

// The clips are made on the first call and kept for the rest of the program, so a later build of
// the scene reuses them.
const Sounds& TheSounds() {
    static const Sounds s;
    return s;
}

// The highlight is loaded once and captured by value, so all cells made from one template share
// it. The sizes given here are starting values: Board::Init sets collider and highlight to the
// measured cell size, finding the highlight as the renderer among the cell's children.
Template CellPrefab() {
    SpritePtr highlight = Art("highlight");
    return {"Cell", [highlight](GameObject& go) {
                auto* col = go.AddComponent<BoxCollider2D>();
                col->size = {kCell, kCell};
                GameObject* hl =
                    CreateSpriteObject("Highlight", highlight, &go, {0, 0}, {kCell, kCell}, 3);
                auto* cell = go.AddComponent<Battleships::Cell>();
                cell->spriteRenderer = hl->GetComponent<SpriteRenderer>();
                go.AddComponent<Battleships::ActionOnMouse>();
            }};
}

// The picture starts with no sprite because one template serves the whole fleet; SetPlacement
// passes the piece to Placed after instantiating.
Template PlacedPrefab() {
    return {
        "Placement", [](GameObject& go) {
            GameObject* pic = CreateSpriteObject("Ship", nullptr, &go, {0, 0}, {kCell, kCell}, 4);
            auto* placed = go.AddComponent<Battleships::Placed>();
            placed->sprite = pic->GetComponent<SpriteRenderer>();
        }};
}

// Hit or miss is chosen later, in CreateMark, through the sprite reference set here. At 0.62 the
// picture leaves 0.04 free on each side of a 0.7 cell, and its order 6 draws it over the ships' 4.
Template MarkPrefab() {
    return {"Mark", [](GameObject& go) {
                GameObject* pic =
                    CreateSpriteObject("Picture", nullptr, &go, {0, 0}, {0.62f, 0.62f}, 6);
                auto* mark = go.AddComponent<Battleships::Mark>();
                mark->sprite = pic->GetComponent<SpriteRenderer>();
            }};
}

// What lies between an SVG's opening tag and its end.
std::string SvgBody(const std::string& svg) {
    const size_t open = svg.find("<svg");
    const size_t from = open == std::string::npos ? 0 : svg.find('>', open) + 1;
    const size_t to = svg.rfind("</svg>");
    return to == std::string::npos || to < from ? std::string() : svg.substr(from, to - from);
}

// The sea laid over the middle of its frame in one picture: opaque, so that while the boards
// change places it is resampled without blending, and nothing of the frame under it is drawn.
SpritePtr SeaOver(const SpritePtr& frame) {
    const SpritePtr sea = Art("sea");
    if (!sea || !frame) return sea;
    const float inset = (frame->pixelSize.x - sea->pixelSize.x) / 2;
    const std::string w = std::to_string(static_cast<int>(sea->pixelSize.x));
    const std::string h = std::to_string(static_cast<int>(sea->pixelSize.y));
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
                      h + "\" viewBox=\"0 0 " + w + " " + h + "\"><g transform=\"translate(-" +
                      std::to_string(inset) + ",-" + std::to_string(inset) + ")\">" +
                      SvgBody(frame->data()) + "</g>" + SvgBody(sea->data()) + "</svg>";
    SpritePtr over = Sprite::FromSvg(sea->name, std::move(svg));
    return over ? over : sea;
}

// The frame as the four strips the sea leaves of it, each a picture of its own: a zooming board
// resamples its edges, not the whole square the sea hides. The strips reach under the sea and
// over each other's ends, so no seam opens where their rounded places meet.
void FrameStrips(GameObject* board, const SpritePtr& frame) {
    GameObject* go = GameObject::Create("Frame", board);
    if (!frame) return;
    const float size = frame->pixelSize.x;  // a square, 100 pixels to a unit
    const float band = 30, inner = 25;
    const Rect strips[] = {{0, 0, size, band},
                           {0, size - band, size, band},
                           {0, inner, band, size - 2 * inner},
                           {size - band, inner, band, size - 2 * inner}};
    int i = 0;
    for (const Rect& r : strips) {
        SpritePtr cut = Sprite::Create(frame, r);
        SpritePtr strip = cut ? cut->CopyArea() : nullptr;
        if (!strip) continue;
        const Vec2 centre{(r.x + r.width / 2 - size / 2) / 100,
                          (r.y + r.height / 2 - size / 2) / 100};
        CreateSpriteObject("Strip" + std::to_string(i++), strip, go, centre,
                           {r.width / 100, r.height / 100}, 0);
    }
}

Battleships::Board* MakeBoard(const char* name, bool first, const SpritePtr& frame) {
    GameObject* go = GameObject::Create(name);
    FrameStrips(go, frame);
    GameObject* sea = CreateSpriteObject("PlayArea", SeaOver(frame), go, {0, 0}, {7, 7}, 1);
    auto* board = go->AddComponent<Battleships::Board>();
    board->playarea = sea->GetComponent<SpriteRenderer>();
    board->cellPrefab = CellPrefab();

    // Grid lines on the cell edges from the first frame (the board lays them out again for its
    // own size when the match sets up, a second later).
    SpritePtr line = Art("line");
    GameObject* linesH = GameObject::Create("LinesH", go);
    GameObject* linesV = GameObject::Create("LinesV", go);
    for (int i = 1; i < 10; ++i) {
        float edge = -3.5f + kCell * static_cast<float>(i);
        CreateSpriteObject("Line " + std::to_string(i), line, linesH, {0, edge}, {7, 0.05f}, 2);
        GameObject* v =
            CreateSpriteObject("Line " + std::to_string(i), line, linesV, {edge, 0}, {7, 0.05f}, 2);
        v->transform().localRotation = 90;
    }
    // The first child of each parent is the board's edge, which the frame draws already.
    GameObject::Create("Edge", linesH)->transform().SetAsFirstSibling();
    GameObject::Create("Edge", linesV)->transform().SetAsFirstSibling();
    board->linesParentH = linesH;
    board->linesParentV = linesV;

    // Under the cells: presses near a cell that miss its drawing.
    GameObject* reach = GameObject::Create("Reach", go);
    reach->AddComponent<BoxCollider2D>()->size = {7.5f, 7.5f};
    reach->AddComponent<Battleships::Reach>()->board = board;

    GameObject* grid = GameObject::Create("Grid", go);
    GameObject* placements = GameObject::Create("Placements", go);
    GameObject* marks = GameObject::Create("Marks", go);
    board->gridTransform = grid;
    board->placementTransform = placements;
    board->markTransform = marks;

    // Row letters down the left, column numbers along the top.
    GameObject* rows = GameObject::Create("Rows", go);
    GameObject* columns = GameObject::Create("Columns", go);
    const char* letters = "ABCDEFGHIJ";
    for (int i = 0; i < 10; ++i) {
        float along = -3.5f + kCell / 2 + kCell * static_cast<float>(i);
        CreateSpriteObject(std::string(1, letters[i]), Art(std::string("labels/") + letters[i]),
                           rows, {-3.95f, -along}, {0.34f, 0.34f}, 2);
        float w = i == 9 ? 0.55f : 0.34f;
        CreateSpriteObject(std::to_string(i + 1), Art("labels/" + std::to_string(i + 1)), columns,
                           {along, 3.95f}, {w, 0.34f}, 2);
    }
    board->coordinatesVertical = rows->AddComponent<Battleships::Coordinates>();
    board->coordinatesHorizontal = columns->AddComponent<Battleships::Coordinates>();

    auto* motion = go->AddComponent<Battleships::Motion>();
    motion->poseOf = [first](const std::string& state, float aspect,
                             Battleships::Motion::Pose& out) {
        return Layout::BoardPose(state, first, aspect, out);
    };
    board->animator = motion;
    // Folded away where it will appear, until its first state plays.
    Battleships::Motion::Pose start;
    Layout::BoardPose("Out", first, 1334.0f / 750.0f, start);
    if (first) Layout::BoardPose("DuoStart", first, 1334.0f / 750.0f, start);
    go->transform().localPosition = start.position;
    go->transform().localScale = {start.scale, start.scale};
    return board;
}

Battleships::Panel* MakePanel(const std::vector<Battleships::Controller::Piece>& ships) {
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<Battleships::Panel>();
    CreateSpriteObject("Back", Art("panel"), go, {0, 0},
                       {Layout::kPanelWidth, Layout::kPanelHeight}, 20);
    GameObject* entries = GameObject::Create("Entries", go);
    panel->normalObj = entries;
    for (size_t i = 0; i < ships.size(); ++i) {
        // Slots of the panel picture, top to bottom.
        float y = 2.8f - 0.2f - 0.6f - 1.32f * static_cast<float>(i);
        GameObject* e = GameObject::Create("Entry" + std::to_string(i), entries);
        e->transform().localPosition = {0, y};
        auto* box = e->AddComponent<BoxCollider2D>();
        // Slot centres come out at 2.0, 0.68, -0.64 and -1.96 for four ships. A height of 1.2
        // against a pitch of 1.32 leaves 0.12 between neighbours, so a press cannot fall on two
        // entries.
        box->size = {2.8f, 1.2f};
        GameObject* pic = CreateSpriteObject("Ship", ships[i].sprite, e, {0, 0}, {1, 1}, 21);
        auto* entry = e->AddComponent<Battleships::PanelEntry>();
        entry->sprite = pic->GetComponent<SpriteRenderer>();
        panel->normalEntries.emplace_back(entry);
    }
    auto* motion = go->AddComponent<Battleships::Motion>();
    motion->poseOf = [](const std::string& state, float aspect, Battleships::Motion::Pose& out) {
        return Layout::PanelPose(state, aspect, out);
    };
    panel->animator = motion;
    Battleships::Motion::Pose out;
    Layout::PanelPose("Out", 1334.0f / 750.0f, out);
    go->transform().localPosition = out.position;
    return panel;
}

// Sizes are columns by rows, so the canoe alone stands upright, and the fleet covers 2 + 3 + 4 + 3
// = 12 cells. The order fixes each piece's index and, as index + 1, its id on the device's board.
std::vector<Battleships::Controller::Piece> Ships() {
    struct Kind {
        const char* art;
        int x, y;
    };
    const Kind kinds[] = {
        {"ship_boat", 2, 1}, {"ship_submarine", 3, 1}, {"ship_liner", 4, 1}, {"ship_canoe", 1, 3}};
    std::vector<Battleships::Controller::Piece> out;
    for (const Kind& k : kinds) {
        Battleships::Controller::Piece p;
        p.size = {k.x, k.y};
        p.sprite = Art(k.art);
        out.push_back(p);
    }
    return out;
}

void Build(Scene) {
    GameObject* camGo = GameObject::Create("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex("#ffe3d6");
    // The room only as wide and as high as the view shows it: the picture is made for the widest
    // screens, and what lies beyond a narrower one's edges was rasterised before the first
    // picture for nothing. Whole pixels of it, an even number, so that it stays centred.
    const SpritePtr room = Art("background");
    GameObject* back = CreateSpriteObject("Background", room, nullptr, {0, 0}, {20, 8}, -100);
    if (room) {
        auto* r = back->GetComponent<SpriteRenderer>();
        ScreenLayout::Add(back, [r, room, cam] {
            const Vec2 whole = room->pixelSize;
            const float ppu = room->pixelsPerUnit;
            const float w = std::min(whole.x, 2 * std::ceil(cam->halfWidth() * ppu) + 4);
            const float h = std::min(whole.y, 2 * std::ceil(cam->orthographicSize * ppu) + 4);
            SpritePtr cut = Sprite::Create(room, {(whole.x - w) / 2, (whole.y - h) / 2, w, h});
            SpritePtr seen = cut ? cut->CopyArea() : nullptr;
            r->sprite = seen ? seen : room;
            r->size = seen ? Vec2{w / ppu, h / ppu} : whole / ppu;
        });
    }

    GameObject* root = GameObject::Create("Battleships");
    auto* c = root->AddComponent<Battleships::Controller>();
    c->gameName = "Battleships";
    c->character = 0;  // Brann
    c->backgroundSound = ProgramSounds::GameMusic();
    c->instructionSound = ManagerSound::NarrationKey("instruction_battleships");
    c->cam = cam;
    c->availableShips = Ships();
    c->piecesToPlace = static_cast<int>(c->availableShips.size());
    c->boardSize = {10, 10};
    const Sounds& s = TheSounds();
    c->splashSound = s.splash;
    c->hitSound = s.hit;
    c->placeShipSound = s.place;
    c->pickUpShip = s.pickUp;
    c->shipDiscoveredSound = s.discovered;
    c->placedObjectPrefab = PlacedPrefab();
    c->markPrefab = MarkPrefab();
    c->hitMark = Art("hit");
    c->missMark = Art("miss");
    c->firstBoard = MakeBoard("FirstBoard", true, Art("frame_own"));
    c->secondBoard = MakeBoard("SecondBoard", false, Art("frame_device"));
    c->piecesPanel = MakePanel(c->availableShips);
    GameObject* drag = CreateSpriteObject("DraggingPiece", nullptr, nullptr, {0, 0}, {1, 1}, 50);
    c->draggingPiece = drag->GetComponent<SpriteRenderer>();

    Hand* hand = Hand::Create();
    hand->moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    c->hand = hand;
    Wallet::Create();
}

}  // namespace

namespace games {

// Restart2 loads the scene by this same name, so the two strings have to stay equal.
void RegisterBattleships() {
    SceneManager::Register("Battleships", Build);
}

}  // namespace games
