/*
 * Turns a Maze's grid of edges into wall objects under one root and sets the ball and the finish
 * among them. Each build calls NewRoot to clear the old walls, then CreateMazeObjects, which
 * stores the maze in current_ before the segments and the placing methods read it. While editing,
 * Awake opens the last saved file or an empty maze, and Update turns pointer presses into wall
 * flips and new start or finish points. Cell (0, 0) is at the bottom left, so half the size in
 * whole cells is subtracted to centre the grid on the anchor.
 */
#include "games/maze/maze_creator.h"

#include <cmath>
#include <limits>
#include <utility>

#include "games/maze/controller.h"
#include "games/maze/line.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs.h"
#include "platform/renderer.h"

namespace Maze {

namespace {

// W div 2 and H div 2: an odd maze sits half a cell off the anchor's centre.
int Half(int n) {
    return n / 2;
}

}  // namespace

// The result is used as a world position, so it matches the walls only while the anchor sits
// unscaled at the world's origin. In a 6 x 5 maze the start (0.5, 0) becomes (-2.5, -1.5), the
// centre of the bottom-left cell.
wx::Vec2 MazeCreator::StartPosition(const Maze& m) {
    return {m.startX - static_cast<float>(Half(m.width)),
            m.startY - static_cast<float>(Half(m.height)) + 0.5f};
}

// Gives the top edge of the finish cell, not its centre: in a 6 x 5 maze the end (5.5, 4) becomes
// (2.5, 3), while the cell's centre is at 2.5 in y.
wx::Vec2 MazeCreator::EndPosition(const Maze& m) {
    return {m.endX - static_cast<float>(Half(m.width)),
            m.endY - static_cast<float>(Half(m.height)) + 1.0f};
}

void MazeCreator::Awake() {
    Line::editing = editing;
    if (!editing) {
        if (wx::GameObject* c = editorCanvas.get()) c->SetActive(false);
        return;
    }
    if (wx::GameObject* c = editorCanvas.get()) c->SetActive(true);
    // A remembered name whose file no longer loads falls through to the empty maze, so the editor
    // still opens with a grid to draw on.
    if (wx::PlayerPrefs::HasKey("previous_maze")) {
        filenameInput = wx::PlayerPrefs::GetString("previous_maze");
        if (CreateMaze()) return;
    }
    CreateEmptyMaze();
}

std::shared_ptr<Maze> MazeCreator::LoadMaze(const LevelText& level) {
    level_ = level;
    return CreateMaze();
}

// A failed load returns null before NewRoot runs, so the maze on screen stays as it was. On
// success the caller shares the object with current_.
std::shared_ptr<Maze> MazeCreator::CreateMaze() {
    std::optional<Maze> m = editing ? Maze::Load(filenameInput) : Maze::Load(level_);
    if (!m) return nullptr;
    auto maze = std::make_shared<Maze>(std::move(*m));
    NewRoot();
    CreateMazeObjects(maze);
    return maze;
}

std::shared_ptr<Maze> MazeCreator::CreateEmptyMaze() {
    auto maze = std::make_shared<Maze>(width, height);
    // The ball in the bottom-left cell, the finish in the top-right one.
    maze->startX = 0.5f;
    maze->startY = 0;
    maze->endX = static_cast<float>(width) - 0.5f;
    maze->endY = static_cast<float>(height) - 1;
    NewRoot();
    CreateMazeObjects(maze);
    if (Controller* c = controller.get()) c->maze = maze;
    return maze;
}

void MazeCreator::NewRoot() {
    if (wx::GameObject* old = mazeParent.get()) {
        // Its walls leave the physics now, not at the end of the frame.
        old->SetActive(false);
        wx::Destroy(old);
    }
    wx::GameObject* root = wx::GameObject::Create("MazeRoot", mazeAnchor.get());
    root->transform().localPosition = {0, 0};
    root->transform().localScale = {1, 1};
    mazeParent = root;
}

// Each cell brings its lower and left edges, and the right and top borders are added apart, so no
// edge is built twice. A 6 x 5 maze gets 60 segments from its cells, 5 on the right and 6 on top,
// 71 in all.
void MazeCreator::CreateMazeObjects(const std::shared_ptr<Maze>& maze) {
    current_ = maze;
    const Maze& m = *maze;
    float w2 = static_cast<float>(Half(m.width));
    float h2 = static_cast<float>(Half(m.height));
    float d = 0.5f * distance;
    for (int c = 0; c < m.width; ++c) {
        float fc = static_cast<float>(c);
        for (int r = 0; r < m.height; ++r) {
            float fr = static_cast<float>(r);
            // A turned segment runs left from its pivot, hence the extra 1: in a 6 x 5 maze the
            // lower edge of cell (0, 0) is placed at x = -2 and reaches back to -3.
            SetLine(c, r, false, m.GetHorizontal(c, r), {fc + 1 - w2, fr - h2});
            SetLine(c, r, true, m.GetVertical(c, r), {d + fc - w2, d + fr - h2});
            if (c == 0) {
                SetLine(m.width, r, true, m.GetVertical(m.width, r),
                        {d + static_cast<float>(m.width) - w2, d + fr - h2});
            }
        }
        SetLine(c, m.height, false, m.GetHorizontal(c, m.height),
                {fc + 1 - w2, static_cast<float>(m.height) - h2});
    }
    PlacePlayer(StartPosition(m));
    PlaceEnd();
}

// An edge without a wall gets its object too, which gives SegmentAt something to find when the
// editor draws a wall there. current_ must already hold the maze being built.
void MazeCreator::SetLine(int x, int y, bool vertical, bool enabled, wx::Vec2 localPosition) {
    wx::GameObject* go = wx::Instantiate(linePrefab, mazeParent.get());
    go->name = (vertical ? "V_" : "H_") + std::to_string(x) + "_" + std::to_string(y);
    go->transform().localPosition = localPosition;
    go->transform().localRotation = vertical ? 0.0f : 90.0f;
    Line* line = go->GetComponent<Line>();
    if (!line) line = go->AddComponent<Line>();
    if (!line->sr) line->sr = go->GetComponentInChildren<wx::SpriteRenderer>(true);
    line->SetReferences(current_, x, y, vertical, enabled);
}

// Clears the body's motion as well as moving it, or the ball would carry its old speed into the
// new place.
void MazeCreator::PlacePlayer(wx::Vec2 world) {
    wx::GameObject* p = player.get();
    if (!p) return;
    if (auto* rb = p->GetComponent<wx::Rigidbody2D>()) {
        rb->SetPosition(world);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    p->transform().SetPosition(world);
}

void MazeCreator::PlaceEnd() {
    wx::GameObject* e = end.get();
    if (!e || !current_) return;
    e->transform().SetPosition(EndPosition(*current_));
}

// The point is taken into the root's space, so reach is measured in cells. A segment exactly at
// reach does not count, and of two equally near the first child wins.
Line* MazeCreator::SegmentAt(wx::Vec2 world, float reach) const {
    wx::GameObject* root = mazeParent.get();
    if (!root || !current_) return nullptr;
    wx::Vec2 p = root->transform().InverseTransformPoint(world);
    Line* best = nullptr;
    float bestDistance = reach;
    for (const auto& child : root->transform().children()) {
        Line* line = child->GetComponent<Line>();
        if (!line) continue;
        // The segment runs one unit from its position: up when vertical, left when turned.
        wx::Vec2 a = child->transform().localPosition;
        wx::Vec2 b = line->vertical ? a + wx::Vec2{0, 1} : a + wx::Vec2{-1, 0};
        wx::Vec2 ab = b - a;
        // Clamping keeps the nearest point on the segment, not on the endless line through it. For
        // p = (-2.3, -1.9) and a horizontal at (-2, -2), t is 0.3, the nearest point (-2.3, -2)
        // and the distance 0.1.
        float t = std::clamp(wx::Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        float dist = wx::Vec2::Distance(p, a + ab * t);
        if (dist < bestDistance) {
            bestDistance = dist;
            best = line;
        }
    }
    return best;
}

void MazeCreator::Update() {
    if (editing) EditorInput();
}

void MazeCreator::EditorInput() {
    wx::Camera* cam = wx::Camera::main();
    if (!cam || !current_) return;
    wx::Vec2 world = cam->ScreenToWorldPoint(wx::Input::mousePosition());
    float w2 = static_cast<float>(Half(current_->width));
    float h2 = static_cast<float>(Half(current_->height));
    bool overUI = wx::EventSystem::IsPointerOverUI();
    wx::Vec2 local = mazeAnchor ? mazeAnchor->transform().InverseTransformPoint(world) : world;
    bool placeEnd = wx::Input::GetMouseButtonDown(1);
    bool placeStart = wx::Input::GetMouseButtonDown(2);
    // A chosen tool serves one press and then gives way to drawing walls. A press over the panel
    // does not use it up.
    if (tool != Tool::Walls && wx::Input::GetMouseButtonDown(0) && !overUI) {
        (tool == Tool::Start ? placeStart : placeEnd) = true;
        tool = Tool::Walls;
        // This press places; it draws nothing until it is lifted.
        holdStroke_ = true;
    }
    if (!wx::Input::GetMouseButton(0)) holdStroke_ = false;
    if (wx::Input::GetMouseButton(0) && !overUI && !holdStroke_) {
        // A stroke flips each wall it enters once, however long it stays over it.
        Line* line = SegmentAt(world, 0.25f);
        // Moving out of reach of every wall stores null, so coming back to the same wall within
        // one stroke flips it again.
        if (line && line != lastStroked_.get()) line->Toggle();
        lastStroked_ = line;
    } else {
        lastStroked_ = nullptr;
    }
    // Placing is skipped over the panel, but only after the stroke state above has been brought up
    // to date.
    if (overUI) return;
    if (placeEnd) {
        current_->endX = local.x + w2;
        // EndPosition adds 1 again, so the finish point lands half a cell above the pointer: in a
        // 6 x 5 maze a press at (2.5, 2.5) stores (5.5, 4) and shows the finish at (2.5, 3).
        current_->endY = local.y + h2 - 0.5f;
        PlaceEnd();
    }
    if (placeStart) {
        current_->startX = local.x + w2;
        // The exact inverse of StartPosition, so the ball appears under the pointer; nothing snaps
        // it to a cell.
        current_->startY = local.y + h2 - 0.5f;
        PlacePlayer(StartPosition(*current_));
    }
}

// A file that does not load leaves both the screen and the controller untouched. After a good
// build the controller holds the same object as current_, so a start or finish moved later reaches
// it too.
void MazeCreator::Load() {
    std::optional<Maze> m = Maze::Load(filenameInput);
    if (!m) return;
    if (Controller* c = controller.get()) c->maze = std::make_shared<Maze>(*m);
    if (wx::GameObject* root = mazeParent.get()) {
        for (const auto& child : root->transform().children()) wx::Destroy(child.get());
    }
    std::shared_ptr<Maze> built = CreateMaze();
    if (Controller* c = controller.get()) {
        if (built) c->maze = built;
    }
}

void MazeCreator::Save() {
    if (!current_) return;
    // The name is remembered only after a successful save, because Awake reopens that file next
    // time.
    if (current_->Save(filenameInput)) wx::PlayerPrefs::SetString("previous_maze", filenameInput);
}

void MazeCreator::SetUnlitMaterial() {
    if (wx::SpriteRenderer* r = backgroundRenderer.get()) r->color = normalSprite;
}

void MazeCreator::SetLitMaterial() {
    if (wx::SpriteRenderer* r = backgroundRenderer.get()) r->color = diffuseSprite;
}

// The maze's own size is listed apart from width and height, which only set the size of a new
// empty maze and can differ from a loaded one.
void MazeCreator::Inspect(wx::Inspector& ins) const {
    ins.Field("editing", editing);
    ins.Field("width", width);
    ins.Field("height", height);
    ins.Field("distance", distance);
    ins.Field("filenameInput", filenameInput);
    if (current_) {
        ins.Field("mazeWidth", current_->width);
        ins.Field("mazeHeight", current_->height);
        ins.Field("startX", current_->startX);
        ins.Field("startY", current_->startY);
        ins.Field("endX", current_->endX);
        ins.Field("endY", current_->endY);
    }
}

}  // namespace Maze
