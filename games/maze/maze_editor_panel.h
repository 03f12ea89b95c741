#pragma once
// The editor's controls along the top of the screen: the file-name field, Load and Save, the
// two tools that place the start and the finish with a tap (for a touch screen; the right and
// the middle mouse buttons do it too) and the board's two looks.
#include <string>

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
    // The field shows the last file's name until it is tapped; then it starts empty, so that a
    // name typed replaces it. Left with nothing typed, it shows the old name again.
    void Update() override;

private:
    std::string shown_;  // the name the field showed when its editing began
    bool editing_ = false;
};

}  // namespace Maze
