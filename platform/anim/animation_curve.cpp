/*
 * Builds a curve of values over time and reads it back at a given time. The constructor and the
 * factories put their keys in through AddKey, which keeps keys_ sorted with one key per time, and
 * Evaluate needs that order for its binary search. Slopes are stored in the keys, so keys added
 * after SmoothTangents do not change the older slopes until it runs again.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace wx {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.AddKey(t0, v0);
    c.AddKey(t1, v1);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.AddKey(t0, v0, KeyInterpolation::Smooth);
    c.AddKey(t1, v1, KeyInterpolation::Smooth);
    return c;
}

AnimationCurve AnimationCurve::Constant(float value, float t0, float t1) {
    AnimationCurve c;
    c.AddKey(t0, value);
    if (t1 != t0) c.AddKey(t1, value);
    return c;
}

AnimationCurve AnimationCurve::Smooth(std::initializer_list<std::pair<float, float>> points) {
    return Smooth(std::vector<std::pair<float, float>>(points));
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    AnimationCurve c;
    for (auto& [t, v] : points) c.AddKey(t, v, KeyInterpolation::Smooth);
    c.SmoothTangents();
    return c;
}

int AnimationCurve::AddKey(Keyframe key) {
    // The first key not earlier than the new one is either the key to overwrite, tangents and mode
    // included, or the place to insert. An insert shifts the indices of the later keys.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value, KeyInterpolation mode) {
    Keyframe k;
    k.time = time;
    k.value = value;
    k.interpolation = mode;
    return AddKey(k);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        // An inner key takes the slope between its neighbours: with (0, 0), (1, 2), (4, 6) the
        // middle one gets 6 / 4 = 1.5.
        if (i > 0 && i + 1 < n) {
            float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
        keys_[i].interpolation = KeyInterpolation::Smooth;
    }
}

void AnimationCurve::SetInterpolation(KeyInterpolation mode) {
    for (auto& k : keys_) k.interpolation = mode;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`: the segment is [hi - 1, hi).
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave only times strictly between the first and last key, so hi is neither
    // begin nor end.
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    switch (a.interpolation) {
        case KeyInterpolation::Constant:
            return a.value;
        case KeyInterpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case KeyInterpolation::Smooth: {
            // Tangents are slopes per unit of time while u runs from 0 to 1, hence the factor
            // span. With flat tangents from 0 to 10, u = 0.25 gives h01 = 0.15625 and the value
            // 1.5625.
            float u2 = u * u, u3 = u2 * u;
            float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
            float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            return h00 * a.value + h10 * span * a.outTangent + h01 * b.value +
                   h11 * span * b.inTangent;
        }
    }
    return a.value;
}

}  // namespace wx
