#pragma once
// Frames the board for the screen's shape: the entry whose aspect ratio is nearest to the
// screen's sets the camera's size and position, so the board stays clear of the list and the
// side menu from 4:3 to 21:9. A screen that changes shape is framed again.
#include <string>
#include <vector>

#include "platform/object.h"
#include "util/utils.h"

namespace wx {
class SpriteRenderer;
}

namespace Puzzle {

struct CameraValues {
    std::string name;
    float aspectRatio = 1;
    Quillon::Vector3 position;
    int size = 5;
};

class PuzzleCameraFixer : public wx::Component {
public:
    std::vector<CameraValues> cameraValues;
    // Sized to just cover the view, keeping its proportions: a software renderer blends a
    // picture's whole raster, so one much larger than the screen costs frames.
    wx::Ref<wx::SpriteRenderer> backdrop;

    // The entry nearest to `aspect`; the first of equals. Null when there are none.
    static const CameraValues* Pick(const std::vector<CameraValues>& values, float aspect);

    void Awake() override;
    void Update() override;

private:
    void Fit();
    float aspect_ = 0;
};

}  // namespace Puzzle
