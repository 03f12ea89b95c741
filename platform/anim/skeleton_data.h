#pragma once
// A figure made of pictures hung on bones, with named keyframed animations: the data side of
// the skeletal-animation stand-in. One SkeletonData is shared by every figure that shows it;
// the pose lives in a Skeleton, the playback in an AnimationState.
//
// Coordinates are figure pixels, y-up, origin at the figure's feet; `scale` turns them into
// world units (0.01: 100 figure pixels per unit, the reference density of the camera).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/sprite.h"

namespace wx {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root
    Vec2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    bool visible = true;  // a hidden bone hides every picture below it
};

// One picture a part can show (eyes open, eyes closed ...).
struct AttachmentData {
    std::string name;
    SpritePtr sprite;
    Vec2 size{0, 0};         // figure pixels; zero takes the picture's own size
    Vec2 pivot{0.5f, 0.5f};  // point of the picture on the bone, [0, 1] from its bottom-left
    Vec2 offset{0, 0};       // from the bone, figure pixels
    float rotation = 0;
};

// A part: a slot in the draw order (earlier ones are drawn first, so further back).
struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    int attachment = -1;  // shown in the setup pose (-1: nothing)
    std::vector<AttachmentData> attachments;
    int FindAttachment(std::string_view name) const;
};

enum class SkeletonCurve { Linear, Stepped, Smooth, EaseIn, EaseOut };

// Keys hold offsets from the setup pose: rotation and translation are added to it, scale
// multiplies it, so one animation fits figures of different proportions.
struct SkeletonFloatKey {
    float time = 0;
    float value = 0;
    SkeletonCurve curve = SkeletonCurve::Linear;  // towards the next key
};
struct SkeletonVec2Key {
    float time = 0;
    Vec2 value{0, 0};
    SkeletonCurve curve = SkeletonCurve::Linear;
};
struct SkeletonBoolKey {
    float time = 0;
    bool value = true;
};
struct SkeletonColorKey {
    float time = 0;
    Color value = Color::White();
    SkeletonCurve curve = SkeletonCurve::Linear;
};
struct SkeletonAttachmentKey {
    float time = 0;
    int attachment = -1;  // -1 hides the part
};

struct BoneTimeline {
    int bone = 0;
    std::vector<SkeletonFloatKey> rotate;
    std::vector<SkeletonVec2Key> translate;
    std::vector<SkeletonVec2Key> scale;
    std::vector<SkeletonBoolKey> visible;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> attachment;
    std::vector<SkeletonColorKey> color;
};

// A named moment of an animation; SpineEventSound-style listeners key sounds on the name.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<SkeletonEvent> events;  // sorted by time
    std::vector<char> keyedBones;       // per bone of the figure: some timeline moves it
};

class SkeletonData {
public:
    std::string name;
    float scale = 0.01f;
    Rect bounds{-100, 0, 200, 200};  // the frame a UI graphic fits, in figure pixels
    float defaultMix = 0;            // seconds of cross-fade when an animation replaces another
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkeletonAnimationData> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

    // Fills the derived tables (keyed bones, sorted events, durations) after building in code.
    void Prepare();

    // A figure file under the resource roots ("figures/brann.json"); its pictures are found
    // relative to the file's folder. Loaded once and shared. Null (and a logged error) when it
    // cannot be read.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // The figure "figures/<name>.json".
    static std::shared_ptr<const SkeletonData> Figure(const std::string& name);
    // From JSON text; `baseDir` is where its picture paths start. Null and `*error` on failure.
    static std::shared_ptr<SkeletonData> FromJson(const std::string& text,
                                                  const std::string& baseDir,
                                                  std::string* error = nullptr);
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Eases a key interval's fraction by its curve.
float ApplyCurve(SkeletonCurve curve, float t);

}  // namespace wx
