/*
 * Builds the maze editor's canvas in code, a file name field and a row of five buttons, and keeps
 * the field in step with the creator's file name. The buttons act directly on the creator, while
 * Start and Update look after the field. Focusing the field empties it for typing, and the name it
 * held is kept in `shown_`, which both Update and the change listener fall back on while nothing
 * is typed.
 */
#include "games/maze/maze_editor_panel.h"

#include <functional>
#include <string>

#include "games/maze/maze_creator.h"
#include "platform/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace Maze {

namespace {

using wx::Color;
using wx::GameObject;
using wx::Vec2;

constexpr const char* kRound =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60"><rect x="3" y="3" width="114" height="54" rx="20" fill="#ffffff" stroke="#3b2e4a" stroke-width="5"/></svg>)";

constexpr const char* kField =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="62"><rect x="3" y="3" width="294" height="56" rx="20" fill="#ffffff" stroke="#3b2e4a" stroke-width="5"/></svg>)";

GameObject* Box(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<wx::RectTransform>()->Set(anchor, pos, size);
    return go;
}

// Positions count from the top right corner of the parent, so x and y are negative for a button
// inside the screen. The label stretches over the whole button and shrinks to fit.
wx::Button* MakeButton(GameObject* parent, const char* name, const char* label, Vec2 pos,
                       Color color, std::function<void()> action) {
    GameObject* go = Box(parent, name, {1, 1}, pos, {112, 62});
    auto* img = go->AddComponent<wx::Image>();
    // The drawing's fill is white, so one picture serves every button and the tint below gives
    // each its colour.
    img->sprite = wx::Sprite::FromSvg("maze_editor_button", kRound);
    img->color = color;
    auto* b = go->AddComponent<wx::Button>();
    b->onClick.Add(std::move(action));
    GameObject* l = GameObject::Create("Label", go);
    l->AddComponent<wx::RectTransform>()->Stretch();
    auto* t = l->AddComponent<wx::Text>();
    t->text = label;
    t->fontSize = 24;
    t->bold = true;
    t->color = Color::Hex("#3b2e4a");
    t->bestFit = true;
    return b;
}

}  // namespace

GameObject* MazeEditorPanel::Create(MazeCreator* creator) {
    GameObject* root = GameObject::Create("EditorCanvas");
    root->AddComponent<wx::Canvas>()->sortingOrder = 50;
    auto* panel = root->AddComponent<MazeEditorPanel>();
    // Start gives up unless both `creator` and `field` are set, so both are filled in here.
    panel->creator = creator;

    GameObject* fieldGo = Box(root, "FileName", {0, 1}, {360, -46}, {300, 62});
    auto* back = fieldGo->AddComponent<wx::Image>();
    back->sprite = wx::Sprite::FromSvg("maze_editor_field", kField);
    back->color = Color::Hex("#fff8ec");
    auto* field = fieldGo->AddComponent<wx::InputField>();
    field->placeholder = "file name";
    field->fontSize = 28;
    field->characterLimit = 40;
    field->color = Color::Hex("#3b2e4a");
    panel->field = field;

    // Each handler holds its own copy of this reference and tests it on every press; without a
    // creator the press does nothing.
    wx::Ref<MazeCreator> mc = creator;
    // Buttons are 112 wide, so a step of 122 leaves a gap of 10. Counting back from -70, Load
    // lands at -70 - 4 * 122 = -558.
    const float y = -46, step = 122;
    float x = -70;
    MakeButton(root, "Load", "Load", {x - 4 * step, y}, Color::Hex("#8fd3f4"), [mc] {
        if (MazeCreator* c = mc.get()) c->Load();
    });
    MakeButton(root, "Save", "Save", {x - 3 * step, y}, Color::Hex("#7cc96f"), [mc] {
        if (MazeCreator* c = mc.get()) c->Save();
    });
    MakeButton(root, "PlaceStart", "Start", {x - 2 * step, y}, Color::Hex("#f7b49f"), [mc] {
        if (MazeCreator* c = mc.get()) c->tool = MazeCreator::Tool::Start;
    });
    MakeButton(root, "PlaceFinish", "Finish", {x - step, y}, Color::Hex("#ffc93c"), [mc] {
        if (MazeCreator* c = mc.get()) c->tool = MazeCreator::Tool::Finish;
    });
    // Shared, because the handler may be copied and every copy must flip the same flag. It starts
    // false, so the first press switches to the lit look.
    auto lit = std::make_shared<bool>(false);
    MakeButton(root, "Light", "Light", {x, y}, Color::Hex("#ffffff"), [mc, lit] {
        MazeCreator* c = mc.get();
        if (!c) return;
        *lit = !*lit;
        if (*lit)
            c->SetLitMaterial();
        else
            c->SetUnlitMaterial();
    });
    return root;
}

void MazeEditorPanel::Start() {
    wx::InputField* f = field.get();
    MazeCreator* c = creator.get();
    if (!f || !c) return;
    // The field shows the file the editor opened with and writes every change back.
    f->text = c->filenameInput;
    wx::Ref<MazeCreator> mc = c;
    wx::Ref<MazeEditorPanel> self = this;
    // The listener is added after the first text is set, and it looks up both objects on each
    // change, as either may be gone by then.
    f->onValueChanged.Add([mc, self](const std::string& text) {
        MazeCreator* m = mc.get();
        MazeEditorPanel* p = self.get();
        // Until a name is typed, Load and Save still mean the name shown before.
        if (m) m->filenameInput = text.empty() && p ? p->shown_ : text;
    });
}

// Acts only when focus changes, with `editing_` holding the last state seen. For example, focusing
// a field that shows "maze3" empties it; leaving without typing brings "maze3" back, while typing
// "a" makes "a" the new name.
void MazeEditorPanel::Update() {
    wx::InputField* f = field.get();
    if (!f) return;
    if (f->isFocused() && !editing_) {
        editing_ = true;
        // Saved before the clear, or there would be no name to restore.
        shown_ = f->text;
        f->text.clear();
    } else if (!f->isFocused() && editing_) {
        editing_ = false;
        if (f->text.empty()) f->text = shown_;
        // Written after the restore, so the creator ends up with exactly the name on screen.
        if (MazeCreator* c = creator.get()) c->filenameInput = f->text;
    }
}

}  // namespace Maze
