#pragma once
// The on-screen reward: bursts of stars at a point of the view, with an optional sparkle sound,
// sized by a count or by a score. One wallet exists at a time; the mini-games, the character
// menu and the lobby reach it through `Wallet::instance` (empty while there is none).
//
//   if (Wallet* w = Wallet::instance.get()) w->StarsExplosion(42);
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace wx {
class Camera;
class ParticleSystem;
class RectTransform;
}  // namespace wx

class Wallet : public wx::Component {
public:
    // The one wallet. A wallet whose object was destroyed reads as empty, so the next one
    // created takes its place.
    static inline wx::Ref<Wallet> instance;

    // Holds the star emitter; copied under the wallet at Start.
    wx::Template particlesPrefab;
    wx::AudioClipPtr soundStars;
    int minStars = 4;
    int maxStars = 42;
    int maxScore = 100;

    // `n` stars at once at the world point `position`, with the sparkle when `sound`.
    void StarsExplosion(int n, wx::Vec2 position, bool sound);
    // In the middle of the view.
    void StarsExplosion(int n);
    // At a UI element, or at a screen position (pixels of the game area, y-up).
    void StarsExplosionUI(int n, const wx::RectTransform& rect);
    void StarsExplosionUI(int n, wx::Vec2 screenPosition);
    // Between minStars (score 0) and maxStars (maxScore or more), silently. `speed` is kept for
    // the callers' sake and not used.
    void ScorePoints(wx::Vec2 position, int score, float speed);
    void ScorePoints(int score, float speed);

    wx::ParticleSystem* starsPS() const { return starsPS_.get(); }
    int nStars() const { return nStars_; }

    // The program's own star emitter: bright stars that burst out, tumble, fall and fade.
    static wx::Template StarsTemplate();
    // A wallet object with the program's stars and sparkle, as the scenes place it.
    static Wallet* Create(wx::GameObject* parent = nullptr);
    // The sparkle of a burst, made once.
    static wx::AudioClipPtr SparkleClip();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(wx::Inspector& ins) const override;

private:
    void OnSceneLoaded(wx::Scene scene, wx::LoadSceneMode mode);
    void FollowCamera(wx::Camera* camera);
    wx::Vec2 ViewCentre() const;
    wx::Vec2 ScreenToWorld(wx::Vec2 screen) const;

    wx::Ref<wx::ParticleSystem> starsPS_;
    wx::Ref<wx::Camera> cam_;
    int nStars_ = 0;
    int sceneLoadedId_ = 0;
    bool discarded_ = false;
};
