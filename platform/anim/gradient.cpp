/*
 * Gives a colour for a position by blending two independent key lists, one for colour and one for
 * opacity. SetKeys sorts both, and Sample relies on that order when it looks for the pair of keys
 * around the position.
 */
#include "platform/anim/gradient.h"

#include <algorithm>

namespace wx {

namespace {

Color Lerp(Color a, Color b, float u) {
    return Color::Lerp(a, b, u);
}
// Must be declared before Sample: float arguments bring in no namespace through which a later
// overload could be found.
float Lerp(float a, float b, float u) {
    return a + (b - a) * u;
}

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the segment. Two keys at 0.5 make a hard step: the
        // first holds at 0.5 itself, the second applies just after.
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return Lerp(get(a), get(b), u);
        }
    }
    // Reached when no comparison holds, as with a NaN t.
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Between(Color from, Color to) {
    return Gradient({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
}

Gradient Gradient::FadeOut(Color color) {
    // Opacity holds for the first half, then falls: from 0.8 it is 0.4 at 0.75.
    return Gradient({{0, color}}, {{0, color.a}, {0.5f, color.a}, {1, 0}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
    std::stable_sort(colors_.begin(), colors_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    Color c = Sample(colors_, t, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces the alpha carried by the colour keys; with no alpha keys the result is opaque.
    c.a = Sample(alphas_, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace wx
