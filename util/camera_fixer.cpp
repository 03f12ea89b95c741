/*
 * Computes a camera size and position by linear blending between two presets and applies them.
 * Awake registers a layout callback that runs ConfigureCamera, which measures the screen, has the
 * static function Choose work out the fit, and writes the result to the camera and the transform.
 * Choose runs one search helper twice, the second time leaving out the first winner. The transform
 * receives x and y of the blended position, while z is just logged.
 */
#include "util/camera_fixer.h"

#include <cmath>
#include <sstream>

#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/screen_layout.h"

namespace {

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Index of the preset nearest to `a`, skipping `except`; the first of equal differences wins.
int Nearest(const std::vector<CameraValues>& presets, float a, int except, float* difference) {
    float best = std::ldexp(1.0f, 31);
    // Stays -1 when there is nothing to compare, as when the single preset is the excluded one.
    int index = -1;
    for (int i = 0; i < static_cast<int>(presets.size()); ++i) {
        if (i == except) continue;
        float d = std::fabs(presets[i].aspectRatio - a);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    if (difference) *difference = best;
    return index;
}

}  // namespace

CameraFixer::Fit CameraFixer::Choose(const std::vector<CameraValues>& presets, float a) {
    Fit fit;
    if (presets.empty()) return fit;
    fit.closest = Nearest(presets, a, -1, nullptr);
    int second = Nearest(presets, a, fit.closest, nullptr);
    // A single preset has no second, so index 0 pairs it with itself and the span becomes 0.
    fit.secondClosest = second < 0 ? 0 : second;
    const CameraValues& b = presets[fit.closest];
    const CameraValues& d = presets[fit.secondClosest];
    float span = d.aspectRatio - b.aspectRatio;
    // Two presets made for the same shape (or a single preset) leave nothing to blend: the
    // nearest one is used as it is rather than dividing by zero.
    float t = span != 0 ? (a - b.aspectRatio) / span : 0.0f;
    if (!std::isfinite(t)) t = 0;
    // Presets at 1.5 and 2.0 with a = 1.6 give t = 0.1 / 0.5 = 0.2. With a = 1.4 both lie on the
    // same side, t comes out as -0.2 and is held to 0, so the nearest preset applies unblended
    // instead of being extrapolated.
    fit.t = wx::mathf::Clamp01(t);
    fit.size = wx::mathf::Lerp(b.size, d.size, fit.t);
    fit.position = {wx::mathf::Lerp(b.position.x, d.position.x, fit.t),
                    wx::mathf::Lerp(b.position.y, d.position.y, fit.t),
                    wx::mathf::Lerp(b.position.z, d.position.z, fit.t)};
    return fit;
}

void CameraFixer::Awake() {
    wx::Ref<CameraFixer> self(this);
    wx::ScreenLayout::Add(gameObject(), [self] {
        if (CameraFixer* f = self.get()) f->ConfigureCamera();
    });
}

void CameraFixer::ConfigureCamera() {
    camera_ = gameObject()->GetComponent<wx::Camera>();
    float a = static_cast<float>(wx::Screen::width()) / static_cast<float>(wx::Screen::height());
    wx::Debug::Log("Aspect ratio: " + Number(a));
    if (cameraValues.empty()) {
        wx::Debug::LogWarning("CameraFixer: no camera presets");
        return;
    }
    Fit fit = Choose(cameraValues, a);
    // Repeats the first search of Choose to get the distance, which Fit does not carry; the
    // inspector shows it.
    Nearest(cameraValues, a, -1, &difference_);
    wx::Debug::LogWarning("ClosestIndex: " + std::to_string(fit.closest));
    wx::Debug::LogWarning("SecondClosestIndex: " + std::to_string(fit.secondClosest));
    // A missing camera skips just the size; the position below is still applied.
    if (wx::Camera* cam = camera_.get()) cam->orthographicSize = fit.size;
    transform().localPosition = {fit.position.x, fit.position.y};
    wx::Debug::LogWarning("CameraSize: " + Number(fit.size));
    wx::Debug::LogWarning("CameraPosition: (" + Number(fit.position.x) + ", " +
                          Number(fit.position.y) + ", " + Number(fit.position.z) + ")");
}

void CameraFixer::Inspect(wx::Inspector& ins) const {
    ins.Field("presets", static_cast<int>(cameraValues.size()));
    ins.Field("difference", difference_);
}
