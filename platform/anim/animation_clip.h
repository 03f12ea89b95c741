#pragma once
// A keyframe clip: curves on properties of an object (and of its children by path), sprite
// frames, and events at given times. Clips are shared between players; a player keeps only
// its own time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/anim/animation_event.h"
#include "platform/sprite.h"

namespace wx {

class GameObject;

enum class WrapMode {
    Default,       // a player's own setting, else the clip's
    Once,          // plays to the end and stops
    Loop,          // starts again from the beginning
    PingPong,      // forwards, backwards, forwards ...
    ClampForever,  // plays to the end and keeps showing it, still playing
};

// The properties a curve can drive. Colour goes to the object's SpriteRenderer, else to its
// UI Graphic (Image, Text); the rectangle properties to its RectTransform.
enum class AnimProperty {
    LocalPositionX,
    LocalPositionY,
    LocalRotation,
    LocalScaleX,
    LocalScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    CanvasGroupAlpha,
    AnchoredPositionX,
    AnchoredPositionY,
    SizeDeltaX,
    SizeDeltaY,
};

struct CurveBinding {
    std::string path;  // child path from the animated object; empty: the object itself
    AnimProperty property = AnimProperty::LocalPositionX;
    AnimationCurve curve;
};

struct SpriteKey {
    float time = 0;
    SpritePtr sprite;
};

// Sprites shown from each key's time on: on the SpriteRenderer, else on the UI Image.
struct SpriteBinding {
    std::string path;
    std::vector<SpriteKey> keys;  // in time order
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name(std::move(name)) {}

    // A frame animation: frame i shows from i / frameRate for 1 / frameRate seconds.
    static std::shared_ptr<AnimationClip> FromFrames(std::string name,
                                                     std::vector<SpritePtr> frames, float frameRate,
                                                     bool loop);

    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    // Replaces the curve on the same path and property.
    void SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve);
    void SetSpriteKeys(const std::string& path, std::vector<SpriteKey> keys);
    // Events at the same time fire in the order they were added.
    void AddEvent(AnimationEvent e);
    void AddEvent(float time, std::string functionName, std::function<void()> callback = {});
    void ClearCurves();

    const std::vector<CurveBinding>& curves() const { return curves_; }
    const std::vector<SpriteBinding>& spriteBindings() const { return sprites_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The set length, else the time of the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Writes the values at clip time `time` (already wrapped into [0, length]).
    void SampleAnimation(GameObject* root, float time) const;

    // Whether a curve changes its value along the clip (a clip of sprite frames and events
    // changes only at their times).
    bool changesContinuously() const;
    // Clip time at `unwrapped` seconds of playing under `mode`.
    static double WrapTime(double unwrapped, double length, WrapMode mode);

    // Fires, in playing order, the events met while playing moves from `from` to `to`
    // (unwrapped seconds, either direction): each event once per pass through the clip, also
    // when one step jumps over it or over whole passes. `includeFrom` also takes an event
    // exactly at `from` (the first step of a play). `fire` returns false to stop at once
    // (the player was stopped, restarted or destroyed by an event). Returns false if stopped.
    bool FireEvents(WrapMode mode, double from, double to, bool includeFrom,
                    const std::function<bool(const AnimationEvent&)>& fire) const;

private:
    std::vector<CurveBinding> curves_;
    std::vector<SpriteBinding> sprites_;
    std::vector<AnimationEvent> events_;
    float length_ = 0;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace wx
