#include "core/coin_animation.h"

#include <memory>

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_curve.h"
#include "platform/anim/particle_system.h"
#include "platform/inspector.h"

void CoinAnimation::Start() {
    auto clip = std::make_shared<wx::AnimationClip>("test");
    clip->wrapMode = wx::WrapMode::Once;
    auto through = [this](float a, float b, float c) {
        // Keys at one time would give the smooth slopes nothing to divide by: a flight of no
        // time just sits at its end.
        if (!(duration > 0)) return wx::AnimationCurve::Constant(c);
        return wx::AnimationCurve::Smooth({{0.0f, a}, {duration / 2, b}, {duration, c}});
    };
    clip->SetCurve("", wx::AnimProperty::LocalPositionX, through(start.x, mid.x, end.x));
    clip->SetCurve("", wx::AnimProperty::LocalPositionY, through(start.y, mid.y, end.y));
    clip->AddEvent(duration > 0 ? duration : 0, "Die", [this] { Die(); });

    wx::Animation* player = gameObject()->GetComponent<wx::Animation>();
    if (!player) {
        player = gameObject()->AddComponent<wx::Animation>();
        player->playAutomatically = false;
    }
    animation_ = player;
    player->AddClip(clip, "test");
    player->Play("test");
}

void CoinAnimation::Die() {
    // The event sits on the last key; a second pass through it must not burst again.
    if (dead_) return;
    dead_ = true;
    if (wx::ParticleSystem* stars = ps.get()) {
        stars->transform().SetPosition({end.x, end.y});
        stars->Emit(7);
    }
    wx::Destroy(gameObject());
}

void CoinAnimation::Inspect(wx::Inspector& ins) const {
    ins.Field("duration", duration);
    ins.Field("endX", end.x);
    ins.Field("endY", end.y);
}
