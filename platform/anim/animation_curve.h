#pragma once
// A float curve over time made of keys: the value animated clips write into a property, and
// the easing shape tweens and travels read.
#include <initializer_list>
#include <utility>
#include <vector>

namespace wx {

// How the value travels from a key to the next one.
enum class KeyInterpolation {
    Linear,    // straight line
    Constant,  // holds the key's value until the next key
    Smooth,    // cubic Hermite through the keys' tangents
};

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (Smooth)
    float outTangent = 0;  // slope leaving the key (Smooth)
    KeyInterpolation interpolation = KeyInterpolation::Linear;  // towards the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1), flat outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Eases in and out between the two keys (flat tangents at both).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value, float t0 = 0, float t1 = 1);
    // A smooth curve through the points: Catmull-Rom slopes inside, flat at both ends, so a
    // motion starts and lands gently and does not stop at the points in between.
    static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points);
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);

    // Inserts keeping the keys in time order; a key at an existing time replaces it.
    // Returns the key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value, KeyInterpolation mode = KeyInterpolation::Linear);
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }
    // Recomputes every key's tangents as Smooth() does and makes every segment smooth.
    void SmoothTangents();
    // Sets every segment's interpolation.
    void SetInterpolation(KeyInterpolation mode);

    // The value at `time`; before the first key the first value, after the last the last one;
    // an empty curve is 0.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace wx
