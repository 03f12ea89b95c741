#pragma once
// One posed copy of a figure: where each bone is and what each part shows right now.
#include <memory>
#include <vector>

#include "platform/anim/skeleton_data.h"
#include "platform/math.h"

namespace wx {

class Graphics;

struct BonePose {
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    bool visible = true;
    Affine world;  // figure space, after UpdateWorldTransform
    bool worldVisible = true;
};

struct SlotPose {
    int attachment = -1;
    Color color = Color::White();
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(SkeletonDataPtr data) { SetData(std::move(data)); }

    void SetData(SkeletonDataPtr data);
    const SkeletonDataPtr& data() const { return data_; }
    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    std::vector<SlotPose>& slots() { return slots_; }
    const std::vector<SlotPose>& slots() const { return slots_; }

    void SetToSetupPose();
    void UpdateWorldTransform();
    // A bone's place in figure space (after UpdateWorldTransform); null for an unknown name.
    const BonePose* FindBone(std::string_view name) const;

    // Draws the parts in draw order. `toScreen` maps figure pixels to screen pixels; pictures
    // are rasterised at the size of the setup pose under it, so a breathing or squashing bone
    // stretches its raster instead of asking for a new one each frame.
    void Draw(Graphics& g, const Affine& toScreen, Color tint) const;
    // Screen-space box of every visible part (false when nothing shows).
    bool DrawnBounds(const Affine& toScreen, Rect& out) const;

private:
    SkeletonDataPtr data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<float> setupScale_;  // per slot: how much the setup pose scales its bone
    mutable std::vector<Vec2> scratch_;
    mutable std::vector<Color> colors_;
};

}  // namespace wx
