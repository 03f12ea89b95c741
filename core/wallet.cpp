/*
 * One emitter, copied under the wallet at Start, serves every burst: it is moved to the wanted
 * point and told to emit. Awake decides which wallet holds the shared instance, and a surplus one
 * marks itself and destroys its object. Each scene load fetches the main camera again, since it
 * converts screen points, gives the view centre and carries the stars' simulation space.
 */
#include "core/wallet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/manager_sound.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/camera.h"
#include "platform/inspector.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/ui/rect_transform.h"

using wx::Vec2;

void Wallet::Awake() {
    if (instance && instance.get() != this) {
        // OnEnable and Start test this flag, so a surplus wallet neither subscribes nor builds an
        // emitter if they still run on it.
        discarded_ = true;
        wx::Destroy(gameObject());
        return;
    }
    instance = this;
}

void Wallet::OnEnable() {
    // A nonzero id means already subscribed, so enabling again does not add a second handler.
    if (discarded_ || sceneLoadedId_) return;
    sceneLoadedId_ = wx::SceneManager::sceneLoaded.Add(
        [this](wx::Scene scene, wx::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void Wallet::OnDisable() {
    if (sceneLoadedId_) wx::SceneManager::sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void Wallet::OnDestroy() {
    // Repeating OnDisable does no harm, because the id is zero after the first removal.
    OnDisable();
    // A surplus wallet being destroyed must leave the living one registered.
    if (instance.get() == this) instance = nullptr;
}

void Wallet::Start() {
    if (discarded_) return;
    wx::GameObject* copy = wx::Instantiate(particlesPrefab, gameObject());
    starsPS_ = copy->GetComponentInChildren<wx::ParticleSystem>(true);
    if (!starsPS_) {
        wx::Debug::Log("Was null!");
        return;
    }
    // The view may have been set up before this wallet; take it now rather than wait for the
    // next scene load.
    if (!cam_) cam_ = wx::Camera::main();
    FollowCamera(wx::Camera::main());
}

void Wallet::OnSceneLoaded(wx::Scene, wx::LoadSceneMode) {
    cam_ = wx::Camera::main();
    // A scene can load before Start has made the emitter; Start then attaches it to the camera
    // itself.
    if (starsPS_) FollowCamera(cam_.get());
}

void Wallet::FollowCamera(wx::Camera* camera) {
    // Stars keep their place in the view while the camera moves.
    if (camera && starsPS_) starsPS_->SetCustomSimulationSpace(&camera->transform());
}

Vec2 Wallet::ViewCentre() const {
    if (wx::Camera* c = cam_.get()) return c->transform().position();
    if (wx::Camera* c = wx::Camera::main()) return c->transform().position();
    return {0, 0};
}

Vec2 Wallet::ScreenToWorld(Vec2 screen) const {
    wx::Camera* c = cam_ ? cam_.get() : wx::Camera::main();
    // Without a camera the screen point is returned unconverted.
    return c ? c->ScreenToWorldPoint(screen) : screen;
}

void Wallet::StarsExplosion(int n, Vec2 position, bool sound) {
    wx::ParticleSystem* ps = starsPS_.get();
    // Until Start has made the emitter, a burst does nothing at all, sound included.
    if (!ps) return;
    ps->transform().SetPosition(position);
    // A count of zero or less emits no stars, yet the sound below can still play.
    if (n > 0) ps->Emit(n);
    if (sound && soundStars) ManagerSound::PlayEffect(soundStars);
}

void Wallet::StarsExplosion(int n) {
    StarsExplosion(n, ViewCentre(), true);
}

void Wallet::StarsExplosionUI(int n, const wx::RectTransform& rect) {
    // Canvases are laid over the game area in its pixels, so a UI element's world position is
    // its screen position.
    StarsExplosion(n, ScreenToWorld(rect.transform().position()), true);
}

void Wallet::StarsExplosionUI(int n, Vec2 screenPosition) {
    StarsExplosion(n, ScreenToWorld(screenPosition), true);
}

void Wallet::ScorePoints(Vec2 position, int score, float /*speed*/) {
    // A wallet set up without a score range gives the full burst to any positive score rather
    // than dividing by zero.
    float fraction = maxScore > 0 ? static_cast<float>(score) / static_cast<float>(maxScore)
                                  : (score > 0 ? 1.0f : 0.0f);
    // Negative scores count as 0 and scores above maxScore as full.
    fraction = wx::mathf::Clamp01(fraction);
    // Rounded down: with the defaults 4, 42 and 100, a score of 75 gives 4 + 38 * 0.75 = 32.5, so
    // 32 stars. The count is stored even when there is no emitter to show it.
    nStars_ = static_cast<int>(std::floor(
        wx::mathf::Lerp(static_cast<float>(minStars), static_cast<float>(maxStars), fraction)));
    wx::ParticleSystem* ps = starsPS_.get();
    if (!ps) return;
    ps->transform().SetPosition(position);
    if (nStars_ > 0) ps->Emit(nStars_);
}

void Wallet::ScorePoints(int score, float speed) {
    ScorePoints(ViewCentre(), score, speed);
}

void Wallet::Inspect(wx::Inspector& ins) const {
    ins.Field("minStars", minStars);
    ins.Field("maxStars", maxStars);
    ins.Field("maxScore", maxScore);
    ins.Field("nStars", nStars_);
    ins.Field("hasEmitter", static_cast<bool>(starsPS_));
    ins.Field("isInstance", instance.get() == this);
}

wx::Template Wallet::StarsTemplate() {
    return {"Stars", [](wx::GameObject& go) {
                auto* ps = go.AddComponent<wx::ParticleSystem>();
                ps->sprite = wx::Sprite::Load("ui/star.svg");
                ps->sortingOrder = 500;
                // Room for 14 full bursts of 42 stars (588) alive together.
                ps->maxParticles = 600;
                ps->startLifetime = {1.1f, 1.7f};
                ps->startSpeed = {2.5f, 6.5f};
                ps->startSize = {0.22f, 0.5f};
                ps->startRotation = {0.0f, 360.0f};
                ps->rotationSpeed = {-300.0f, 300.0f};
                // Mostly upwards, so the burst fountains out before it falls.
                ps->direction = 90;
                ps->spread = 300;
                ps->radius = 0.15f;
                ps->gravity = {0, -7.5f};
                ps->drag = 1.2f;
                // Each star pops from 0.2 to 1.15 of its size, settles at 1 and shrinks to 0.55.
                // For a life of 1.5 s the peak comes at 0.18 s.
                ps->sizeOverLifetime =
                    wx::AnimationCurve({{0.0f, 0.2f, 0, 0, wx::KeyInterpolation::Smooth},
                                        {0.12f, 1.15f, 0, 0, wx::KeyInterpolation::Smooth},
                                        {0.3f, 1.0f, 0, 0, wx::KeyInterpolation::Smooth},
                                        {1.0f, 0.55f, 0, 0, wx::KeyInterpolation::Smooth}});
                // The tint warms over the whole life, while opacity holds until 60% of it and then
                // falls to zero, so stars fade out instead of vanishing.
                ps->colorOverLifetime =
                    wx::Gradient({{0.0f, wx::Color(1, 1, 1)}, {1.0f, wx::Color(1, 0.86f, 0.6f)}},
                                 {{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}});
            }};
}

Wallet* Wallet::Create(wx::GameObject* parent) {
    wx::BuildScope scope;
    wx::GameObject* go = wx::GameObject::Create("Wallet", parent);
    auto* w = go->AddComponent<Wallet>();
    // Start copies this template, so it has to be set before Start runs.
    w->particlesPrefab = StarsTemplate();
    w->soundStars = SparkleClip();
    return w;
}

wx::AudioClipPtr Wallet::SparkleClip() {
    // Five quick bell pings climbing a major chord, each ringing out under the next.
    static wx::AudioClipPtr clip = [] {
        const int rate = 44100;
        const float notes[] = {1318.5f, 1568.0f, 1975.5f, 2637.0f, 3136.0f};
        const float gap = 0.055f, ring = 0.35f;
        // The last ping starts after four gaps, at 0.22 s, and still gets its full 0.35 s, which
        // makes 0.57 s in all.
        const int total = static_cast<int>((gap * 4 + ring) * rate);
        std::vector<float> samples(total, 0.0f);
        for (int k = 0; k < 5; ++k) {
            int from = static_cast<int>(k * gap * rate);
            // Every ping runs to the end of the buffer and is added to the earlier ones, which is
            // how they overlap.
            for (int i = from; i < total; ++i) {
                float t = static_cast<float>(i - from) / rate;
                // The second factor rises to 1 in 1.25 ms, avoiding a click at the start of the
                // ping. The decay leaves about 2% after 0.35 s.
                float env = std::exp(-t * 11.0f) * std::min(1.0f, t * 800.0f);
                // The overtone at 2.01 times the pitch is slightly off the octave, giving a
                // bell-like shimmer.
                float tone = std::sin(2 * wx::kPi * notes[k] * t) +
                             0.3f * std::sin(2 * wx::kPi * notes[k] * 2.01f * t);
                // One ping peaks below 0.16 * 1.3 = 0.21. With the earlier ones decaying, the sum
                // stays under about 0.44, well inside the range of -1 to 1.
                samples[i] += 0.16f * env * tone;
            }
        }
        return wx::AudioClip::FromSamples("stars", std::move(samples), 1, rate);
    }();
    return clip;
}
