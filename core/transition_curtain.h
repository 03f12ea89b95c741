#pragma once
// The curtain drawn over a change of screen: two drapes that close ("in") and open ("out"),
// played by name on track 0 the way a skeletal animation is. It lies on the curtain's canvas
// and catches every press while it is there, so nothing under it can be tapped mid-change.
#include <string>

#include "platform/object.h"
#include "platform/ui/graphic.h"

namespace wx {
class RectTransform;
}

class TransitionCurtain : public wx::Graphic {
public:
    static constexpr float kDuration = 0.333f;

    wx::Ref<wx::RectTransform> left;
    wx::Ref<wx::RectTransform> right;

    // "in" closes, "out" opens; other names log a warning and change nothing.
    void SetAnimation(int track, const std::string& name, bool loop);
    const std::string& animation() const { return animation_; }
    // 0 open, 1 closed.
    float closed() const { return closed_; }

    void Awake() override;
    void Update() override;
    void DrawUI(wx::UIDrawContext& ctx) override;
    // The whole screen.
    bool HitTest(wx::Vec2, const wx::Rect&) const override { return true; }
    void Inspect(wx::Inspector& ins) const override;

private:
    void Place();
    std::string animation_;
    float time_ = 0;
    float closed_ = 0;
    float leftBaseX_ = 0, rightBaseX_ = 0;
};
