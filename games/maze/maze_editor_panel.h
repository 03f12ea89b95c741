#pragma once
// The editor's controls along the top of the screen: the file-name field, Load and Save, the
// two tools that place the start and the finish with a tap (for a touch screen; the right and
// the middle mouse buttons do it too) and the board's two looks.
#include "platform/object.h"

namespace wx {
class InputField;
}

namespace Maze {

class MazeCreator;

class MazeEditorPanel : public wx::Component {
public:
    wx::Ref<MazeCreator> creator;
    wx::Ref<wx::InputField> field;

    // Builds the panel's canvas and returns its object (the creator's `editorCanvas`).
    static wx::GameObject* Create(MazeCreator* creator);

    void Start() override;
};

}  // namespace Maze
