/*
 * Adds up to four motions to one object from its own clock: frames, bob, spin and a single tumble.
 * Start records the resting height and a random phase, and Update applies whichever motions are
 * switched on.
 */
#include "games/helicopter/flapper.h"

#include <cmath>

#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/time.h"

namespace Helicopter {

void Flapper::Start() {
    baseY_ = transform().localPosition.y;
    // Neighbours do not move in step.
    phase_ = wx::Random::Range(0.0f, 1.0f);
}

void Flapper::Startle() {
    startle_ = 0;
}

void Flapper::Update() {
    float dt = wx::Time::deltaTime();
    clock_ += dt;
    wx::Transform& t = transform();
    if (!frames.empty() && frameTime > 0) {
        // The phase shifts the start by a part of the cycle: two frames of 0.15 s at 0.4 s with
        // phase 0.5 give 2.67 + 1, cut to 3, so frame 1.
        int k = static_cast<int>(clock_ / frameTime + phase_ * frames.size()) %
                static_cast<int>(frames.size());
        if (auto* r = gameObject()->GetComponent<wx::SpriteRenderer>()) r->sprite = frames[k];
    }
    if (bobHeight > 0 && bobPeriod > 0) {
        float a = 2 * 3.14159265f * (clock_ / bobPeriod + phase_);
        t.localPosition.y = baseY_ + bobHeight * std::sin(a);
    }
    if (spinRate > 0) {
        float a = 2 * 3.14159265f * (clock_ * spinRate + phase_);
        float s = std::cos(a);
        // Never quite a line, so the picture does not blink out.
        t.localScale.x = std::copysign(std::max(0.12f, std::fabs(s)), s);
    }
    // A value of -1 means no tumble; Startle sets 0, and at 0.3 s the picture stands at 180
    // degrees.
    if (startle_ >= 0) {
        startle_ += dt;
        const float time = 0.6f;
        t.localRotation = startle_ < time ? 360 * startle_ / time : 0;
        if (startle_ >= time) startle_ = -1;
    }
}

void Flapper::Inspect(wx::Inspector& ins) const {
    ins.Field("bobHeight", bobHeight);
    ins.Field("spinRate", spinRate);
}

}  // namespace Helicopter
