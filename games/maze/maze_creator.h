#pragma once
// Builds the maze on screen from a level: one wall segment for every edge of the grid (present
// or not), the ball at the start and the finish marker. In the editor scene it also lets the
// author draw walls, place the start and the finish, and load and save level files.
#include <memory>
#include <string>

#include "games/maze/maze.h"
#include "platform/math.h"
#include "platform/object.h"

namespace wx {
class SpriteRenderer;
class Text;
}  // namespace wx

namespace Maze {

class Controller;
class Line;

class MazeCreator : public wx::Component {
public:
    bool editing = false;
    // Size of a new empty maze in the editor.
    int width = 6;
    int height = 5;
    // Spacing term of the vertical segments: 0 when the segment's pivot sits on its end.
    float distance = 0;
    wx::Template linePrefab;
    // The editor's file name (its text field writes here).
    std::string filenameInput;
    wx::Ref<wx::GameObject> mazeAnchor;
    wx::Ref<wx::GameObject> mazeParent;
    wx::Ref<wx::GameObject> player;
    wx::Ref<wx::GameObject> end;
    wx::Ref<wx::GameObject> editorCanvas;
    wx::Ref<wx::SpriteRenderer> backgroundRenderer;
    // The two looks of the board and walls (the runtime has no lighting: two tints).
    wx::Color normalSprite = wx::Color::White();
    wx::Color diffuseSprite = wx::Color::White();
    static inline wx::Ref<Controller> controller;
    // What the editor's next primary press does: draw walls, or place the start or the finish
    // (the touch screen's way to what the right and middle mouse buttons do).
    enum class Tool { Walls, Start, Finish };
    Tool tool = Tool::Walls;

    // Builds the level kept by LoadMaze (play) or the file named in the field (editor).
    std::shared_ptr<Maze> CreateMaze();
    std::shared_ptr<Maze> LoadMaze(const LevelText& level);
    std::shared_ptr<Maze> CreateEmptyMaze();
    void CreateMazeObjects(const std::shared_ptr<Maze>& maze);

    // Editor buttons.
    void Load();
    void Save();
    void SetUnlitMaterial();
    void SetLitMaterial();

    // Where the ball and the finish go for a maze (world positions).
    static wx::Vec2 StartPosition(const Maze& m);
    static wx::Vec2 EndPosition(const Maze& m);
    // The segment nearest to a point of the maze's plane within `reach`, or null.
    Line* SegmentAt(wx::Vec2 world, float reach) const;
    // The maze on screen (empty before the first build).
    const std::shared_ptr<Maze>& current() const { return current_; }

    void Awake() override;
    void Update() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    // Destroys the previous root and makes a new one under the anchor.
    void NewRoot();
    void SetLine(int x, int y, bool vertical, bool enabled, wx::Vec2 localPosition);
    void PlacePlayer(wx::Vec2 world);
    void PlaceEnd();
    // The editor's pointer: strokes over walls, start and finish.
    void EditorInput();

    LevelText level_;
    std::shared_ptr<Maze> current_;
    wx::Ref<Line> lastStroked_;
    bool holdStroke_ = false;
};

}  // namespace Maze
