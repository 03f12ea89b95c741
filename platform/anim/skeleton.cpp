/*
 * Holds the current pose of a figure and turns it into quads on screen. SetData sizes the pose to
 * the data and fills in the setup pose; callers then change bones and slots. UpdateWorldTransform
 * must run after such changes, because Draw and DrawnBounds read the stored world matrices and do
 * not recompute them. A slot picks one picture and a colour, and hangs from a bone by index.
 */
#include "platform/anim/skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/renderer.h"
#include "platform/sdl/graphics.h"

namespace wx {

void Skeleton::SetData(SkeletonDataPtr data) {
    data_ = std::move(data);
    bones_.clear();
    slots_.clear();
    setupScale_.clear();
    if (!data_) return;
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    // The loop below measures each slot's scale from the world matrices, so they have to be ready
    // first.
    UpdateWorldTransform();
    for (const SlotData& s : data_->slots) {
        const Affine& w = bones_[s.bone].world;
        // The root of the determinant is a mean scale: a bone scaled 4 by 1 counts as 2.
        setupScale_.push_back(std::sqrt(std::fabs(w.a * w.d - w.b * w.c)));
    }
}

// Resets local values only; the world matrices stay as they were until UpdateWorldTransform.
void Skeleton::SetToSetupPose() {
    if (!data_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i].position = b.position;
        bones_[i].rotation = b.rotation;
        bones_[i].scale = b.scale;
        bones_[i].visible = b.visible;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
}

void Skeleton::UpdateWorldTransform() {
    if (!data_) return;
    // One pass in index order, so a parent must be stored before its children, or they would use
    // its matrix from the previous call. A hidden parent hides everything below it.
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        Affine local = Affine::TRS(p.position, p.rotation, p.scale);
        int parent = data_->bones[i].parent;
        if (parent >= 0) {
            p.world = bones_[parent].world * local;
            p.worldVisible = p.visible && bones_[parent].worldVisible;
        } else {
            p.world = local;
            p.worldVisible = p.visible;
        }
    }
}

// The result points into bones_ and must not be kept across SetData.
const BonePose* Skeleton::FindBone(std::string_view name) const {
    if (!data_) return nullptr;
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

namespace {

// The pivot is a fraction of the size and lands on the origin: pivot (0.5, 0) and size 10 x 20
// give x from -5 to 5 and y from 0 to 20.
Rect AttachmentRect(const AttachmentData& a) {
    return {-a.pivot.x * a.size.x, -a.pivot.y * a.size.y, a.size.x, a.size.y};
}

}  // namespace

void Skeleton::Draw(Graphics& g, const Affine& toScreen, Color tint) const {
    if (!data_ || tint.a <= 0) return;
    float rootScale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotPose& sp = slots_[i];
        const SlotData& sd = data_->slots[i];
        // An index outside the list, such as the default -1, shows nothing.
        if (sp.attachment < 0 || sp.attachment >= static_cast<int>(sd.attachments.size())) continue;
        const BonePose& bone = bones_[sd.bone];
        if (!bone.worldVisible) continue;
        const AttachmentData& a = sd.attachments[sp.attachment];
        if (!a.sprite || a.size.x <= 0 || a.size.y <= 0) continue;
        Color c = tint * sp.color;
        if (c.a <= 0) continue;
        // Read from the right: attachment within its bone, bone to figure, figure to screen.
        Affine m = toScreen * bone.world * Affine::TRS(a.offset, a.rotation, {1, 1});
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-6f) continue;  // squashed to nothing
        Rect r = AttachmentRect(a);
        Vec2 q[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                     m.Apply({r.x, r.yMax()})};
        float px = a.size.x * setupScale_[i] * rootScale,
              py = a.size.y * setupScale_[i] * rootScale;
        SDL_Texture* tex = g.SpriteTexture(*a.sprite, px, py);
        if (!tex) continue;
        // Upright parts go through the renderer's copy (sharpest); turned ones as geometry,
        // whose filtering keeps their outlines smooth where a rotated copy frays them.
        if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d > 0) {
            g.DrawQuad(tex, q, a.sprite->uvRect(), c);
        } else {
            Rect u = a.sprite->uvRect();  // parts may be cut from one sheet
            const std::vector<Vec2> uv = {
                {u.x, u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.y}, {u.x, u.y}};
            static const std::vector<int> kIdx = {0, 1, 2, 0, 2, 3};
            // The member buffers are reused from part to part, so one skeleton cannot be drawn
            // from two threads at once.
            std::vector<Vec2>& pos = scratch_;
            pos.assign(q, q + 4);
            colors_.assign(4, c);
            g.DrawTriangles(tex, pos, uv, colors_, kIdx);
        }
    }
}

bool Skeleton::DrawnBounds(const Affine& toScreen, Rect& out) const {
    if (!data_) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotPose& sp = slots_[i];
        const SlotData& sd = data_->slots[i];
        if (sp.attachment < 0 || sp.attachment >= static_cast<int>(sd.attachments.size())) continue;
        if (!bones_[sd.bone].worldVisible) continue;
        const AttachmentData& a = sd.attachments[sp.attachment];
        Rect b =
            BoundsOf(toScreen * bones_[sd.bone].world * Affine::TRS(a.offset, a.rotation, {1, 1}),
                     AttachmentRect(a));
        if (!any) {
            // The first box sets the limits; starting from the zeros would pull the screen origin
            // into the result.
            x0 = b.x, y0 = b.y, x1 = b.xMax(), y1 = b.yMax();
            any = true;
        } else {
            x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
            x1 = std::max(x1, b.xMax()), y1 = std::max(y1, b.yMax());
        }
    }
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace wx
