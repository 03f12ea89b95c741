#pragma once
// A colour that changes along [0, 1]: a few colour keys and a few alpha keys, blended linearly.
#include <vector>

#include "platform/math.h"

namespace wx {

struct GradientColorKey {
    float time = 0;
    Color color;  // its alpha is ignored: alpha has its own keys
};

struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
};

class Gradient {
public:
    // No keys: opaque white everywhere.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // From `from` to `to`, alpha included.
    static Gradient Between(Color from, Color to);
    // Constant colour that fades out over the second half.
    static Gradient FadeOut(Color color = Color::White());

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace wx
