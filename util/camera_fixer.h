#pragma once
// Fits a scene's camera to the screen's shape: the scene carries camera presets made for a few
// aspect ratios, and a screen between two of them gets a blend of the two nearest.
#include <string>
#include <vector>

#include "platform/object.h"
#include "util/utils.h"

namespace wx {
class Camera;
}

// One camera preset.
struct CameraValues {
    std::string name;
    float aspectRatio = 16.0f / 9.0f;  // W / H of the screen shape it is made for
    Quillon::Vector3 position;         // the camera's local position
    float size = 3.75f;                // orthographic size
};

class CameraFixer : public wx::Component {
public:
    std::vector<CameraValues> cameraValues;

    // Configures the camera now and again whenever the window changes shape.
    void Awake() override;
    // Chooses the camera's size and position for the current screen.
    void ConfigureCamera();

    // What ConfigureCamera applies for a screen of aspect `a`: the nearest preset, the second
    // nearest and the blend between them.
    struct Fit {
        int closest = -1;
        int secondClosest = 0;
        float t = 0;  // held to [0, 1]
        float size = 0;
        Quillon::Vector3 position;
    };
    static Fit Choose(const std::vector<CameraValues>& presets, float a);

    void Inspect(wx::Inspector& ins) const override;

private:
    wx::Ref<wx::Camera> camera_;
    float difference_ = 0;  // |a - nearest preset's aspect| of the last fit
};
