/*
 * Holds a clip's curves, sprite keys and events, and turns a time into property values and event
 * calls. SampleAnimation takes a time already wrapped into the clip, while FireEvents takes
 * unwrapped seconds, because it must know which passes a step crosses; WrapTime leads from the
 * second kind to the first. The setters keep sprite keys and events in time order, which the
 * searches and length() rely on. Sampling writes to the target objects and leaves the clip
 * unchanged, so several players can use one clip.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wx {

namespace {

// Float clocks land a hair before a key that whole frames should reach exactly (five frames
// of 1/60 s against a 12 fps frame); within this many seconds a key counts as reached.
constexpr double kTimeSlack = 1e-5;
// A step that spans more passes than this fires the events of the last ones only.
constexpr double kMaxPassesPerStep = 10000;

// Looked up afresh at each sample, so no pointer to a child is kept. When the path finds nothing,
// the callers skip that binding and still write the others.
GameObject* Resolve(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

void SetColorChannel(GameObject* go, AnimProperty p, float v) {
    Color* c = nullptr;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) {
        c = &sr->color;
    } else if (auto* g = go->GetComponent<Graphic>()) {
        c = &g->color;
    }
    if (!c) return;
    switch (p) {
        case AnimProperty::ColorR:
            c->r = v;
            break;
        case AnimProperty::ColorG:
            c->g = v;
            break;
        case AnimProperty::ColorB:
            c->b = v;
            break;
        // Apply sends only the four colour channels here, so this case is alpha.
        default:
            c->a = v;
            break;
    }
}

void Apply(GameObject* go, AnimProperty p, float v) {
    Transform& t = go->transform();
    switch (p) {
        case AnimProperty::LocalPositionX:
            t.localPosition.x = v;
            return;
        case AnimProperty::LocalPositionY:
            t.localPosition.y = v;
            return;
        case AnimProperty::LocalRotation:
            t.localRotation = v;
            return;
        case AnimProperty::LocalScaleX:
            t.localScale.x = v;
            return;
        case AnimProperty::LocalScaleY:
            t.localScale.y = v;
            return;
        case AnimProperty::ColorR:
        case AnimProperty::ColorG:
        case AnimProperty::ColorB:
        case AnimProperty::ColorA:
            SetColorChannel(go, p, v);
            return;
        case AnimProperty::CanvasGroupAlpha:
            if (auto* g = go->GetComponent<CanvasGroup>()) g->alpha = v;
            return;
        default:
            break;
    }
    // Only the rectangle properties get this far, so the component is looked up for them alone. An
    // object without a RectTransform is left as it is.
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    switch (p) {
        case AnimProperty::AnchoredPositionX:
            rt->anchoredPosition.x = v;
            break;
        case AnimProperty::AnchoredPositionY:
            rt->anchoredPosition.y = v;
            break;
        case AnimProperty::SizeDeltaX:
            rt->sizeDelta.x = v;
            break;
        case AnimProperty::SizeDeltaY:
            rt->sizeDelta.y = v;
            break;
        default:
            break;
    }
}

void ApplySprite(GameObject* go, const SpritePtr& s) {
    if (auto* sr = go->GetComponent<SpriteRenderer>()) {
        sr->sprite = s;
    } else if (auto* img = go->GetComponent<Image>()) {
        img->sprite = s;
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromFrames(std::string name,
                                                         std::vector<SpritePtr> frames,
                                                         float frameRate, bool loop) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    // The rate divides below, so zero or a negative rate becomes one frame per second.
    if (frameRate <= 0) frameRate = 1;
    std::vector<SpriteKey> keys;
    for (size_t i = 0; i < frames.size(); ++i)
        keys.push_back({static_cast<float>(i / static_cast<double>(frameRate)), frames[i]});
    clip->SetSpriteKeys("", std::move(keys));
    // Set explicitly because the last key marks only the start of the last frame. Twelve frames at
    // 12 fps have their last key at about 0.917 s, but the clip lasts 1 s, so that frame is shown
    // as long as the others.
    clip->SetLength(static_cast<float>(frames.size() / static_cast<double>(frameRate)));
    clip->wrapMode = loop ? WrapMode::Loop : WrapMode::ClampForever;
    return clip;
}

void AnimationClip::SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve) {
    for (auto& b : curves_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back({path, property, std::move(curve)});
}

void AnimationClip::SetSpriteKeys(const std::string& path, std::vector<SpriteKey> keys) {
    // Sampling searches the keys by time, so they must be sorted. Keys at the same time keep their
    // given order, and the last of them is the one shown.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    for (auto& b : sprites_) {
        if (b.path == path) {
            b.keys = std::move(keys);
            return;
        }
    }
    sprites_.push_back({path, std::move(keys)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // The upper bound places a new event after those with an equal time, which keeps the order in
    // which they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::AddEvent(float time, std::string functionName, std::function<void()> callback) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.callback = std::move(callback);
    AddEvent(std::move(e));
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    sprites_.clear();
}

float AnimationClip::length() const {
    // A length of zero or less counts as not set, and the length is then taken from the contents.
    if (length_ > 0) return length_;
    float len = 0;
    for (auto& b : curves_) len = std::max(len, b.curve.lastTime());
    for (auto& b : sprites_)
        if (!b.keys.empty()) len = std::max(len, b.keys.back().time);
    // The events are sorted, so the last one is the latest.
    if (!events_.empty()) len = std::max(len, events_.back().time);
    return len;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    for (auto& b : curves_) {
        if (GameObject* go = Resolve(root, b.path)) Apply(go, b.property, b.curve.Evaluate(time));
    }
    for (auto& b : sprites_) {
        if (b.keys.empty()) continue;
        GameObject* go = Resolve(root, b.path);
        if (!go) continue;
        // Finds the first key later than the time, so the key before it is the one to show. With
        // the slack, a clock that lands just under the key at 0.08333 s already shows that key's
        // sprite. Before the first key, the first sprite is shown.
        auto it = std::upper_bound(
            b.keys.begin(), b.keys.end(), time + kTimeSlack,
            [](double t, const SpriteKey& k) { return t < static_cast<double>(k.time); });
        ApplySprite(go, it == b.keys.begin() ? b.keys.front().sprite : (it - 1)->sprite);
    }
}

bool AnimationClip::changesContinuously() const {
    for (const CurveBinding& b : curves_) {
        const auto& keys = b.curve.keys();
        // Each value is compared with the first one, so a curve that holds one value throughout
        // does not count. An empty curve never enters the loop, so front() is not called on it.
        for (const Keyframe& k : keys)
            if (k.value != keys.front().value) return true;
    }
    return false;
}

// For a clip of 2 s, t = 5 gives 1 under Loop and also under PingPong, while t = 3 gives 1 under
// both, though PingPong is then running backwards. A clip without length stays at 0, which also
// keeps fmod from dividing by zero.
double AnimationClip::WrapTime(double t, double length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            double m = std::fmod(t, length);
            // fmod keeps the sign of t, so playing backwards needs the shift: -0.5 in a clip of 2
            // s becomes 1.5.
            if (m < 0) m += length;
            // A time a hair before the end counts as the start of the next pass, so rounding does
            // not flash the last frame again.
            if (length - m < kTimeSlack) m = 0;
            return m;
        }
        case WrapMode::PingPong: {
            double m = std::fmod(std::fabs(t), 2 * length);
            return m <= length ? m : 2 * length - m;
        }
        default:
            return std::clamp(t, 0.0, length);
    }
}

bool AnimationClip::FireEvents(WrapMode mode, double from, double to, bool includeFrom,
                               const std::function<bool(const AnimationEvent&)>& fire) const {
    if (events_.empty()) return true;
    const bool forward = to >= from;
    // A step that does not move meets no event, unless it is one that includes its starting point.
    if (from == to && !includeFrom) return true;
    const double L = length();
    double lo = std::min(from, to), hi = std::max(from, to);
    // Half-open on the side already played, so an event on a step's edge fires in one step only.
    auto inside = [&](double occ) {
        if (forward) return (includeFrom ? occ >= from : occ > from) && occ <= to;
        return (includeFrom ? occ <= from : occ < from) && occ >= to;
    };
    struct Hit {
        double at;
        const AnimationEvent* e;
    };
    std::vector<Hit> hits;
    bool repeating = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && L > 0;
    if (!repeating) {
        for (auto& e : events_) {
            // Events outside the clip are moved to its nearest end, so one set past the length
            // still fires when the end is reached. In a clip without length they all lie at 0.
            double occ = L > 0 ? std::clamp<double>(e.time, 0, L) : 0;
            if (inside(occ)) hits.push_back({occ, &e});
        }
    } else {
        // Bounds the work of a huge step by dropping the passes furthest from its end. The test in
        // inside still uses the full step; only the range of passes shrinks.
        if ((hi - lo) / L > kMaxPassesPerStep) {
            if (forward)
                lo = hi - kMaxPassesPerStep * L;
            else
                hi = lo + kMaxPassesPerStep * L;
        }
        auto first = static_cast<int64_t>(std::floor(lo / L)) - 1;
        auto last = static_cast<int64_t>(std::floor(hi / L));
        for (int64_t p = first; p <= last; ++p) {
            double base = static_cast<double>(p) * L;
            // Odd passes run backwards. Testing against 0 rather than 1 also covers negative
            // passes, where the remainder is -1.
            bool backwards = mode == WrapMode::PingPong && (p % 2 != 0);
            for (auto& e : events_) {
                double et = std::clamp<double>(e.time, 0, L);
                // Where two passes of a ping-pong meet, the event there belongs to the pass
                // that ends, so the turn does not fire it twice.
                if (mode == WrapMode::PingPong) {
                    if (backwards && et >= L) continue;
                    if (!backwards && p != 0 && et <= 0) continue;
                }
                // Puts the event on the unwrapped time line. With a length of 2 and an event at
                // 0.5, pass 1 meets it at 3.5 going backwards under PingPong, but at 2.5 under
                // Loop.
                double occ = base + (backwards ? L - et : et);
                if (inside(occ)) hits.push_back({occ, &e});
            }
        }
    }
    // The passes were gathered in rising order, so a step backwards needs them turned round. Hits
    // at the same moment keep the order in which they were gathered.
    std::stable_sort(hits.begin(), hits.end(), [forward](const Hit& a, const Hit& b) {
        return forward ? a.at < b.at : a.at > b.at;
    });
    // The hits point into events_, so that list must stay unchanged while fire runs. Once fire
    // returns false, the remaining hits are dropped.
    for (auto& h : hits)
        if (!fire(*h.e)) return false;
    return true;
}

}  // namespace wx
