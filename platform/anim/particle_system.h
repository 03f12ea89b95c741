#pragma once
// Particles drawn by the world renderer: bursts of n at once (Emit), optionally a steady
// stream, simulated in world space, in the emitter's own space, or in the space of another
// transform (stars that travel with the camera). All particles of a system are drawn in one
// batch with one texture: the system's sprite, a star by default.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/anim/gradient.h"
#include "platform/renderer.h"

namespace wx {

enum class ParticleSystemSimulationSpace { Local, World, Custom };

// A value picked uniformly in [min, max] for each particle.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;
};

struct Particle {
    Vec2 position;              // in the simulation space
    Vec2 velocity;              // simulation-space units per second
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;        // world units
    Color startColor;
    float age = 0, lifetime = 1;  // seconds
};

class ParticleSystem : public Renderer {
public:
    // Emission.
    bool playOnAwake = false;  // start the steady stream when enabled
    float rateOverTime = 0;    // particles per second while playing
    int maxParticles = 1000;   // bursts beyond this are cut short

    // Start values.
    ParticleRange startLifetime{1.0f};
    ParticleRange startSpeed{2.0f, 4.0f};
    ParticleRange startSize{0.2f, 0.4f};
    ParticleRange startRotation{0.0f, 360.0f};
    ParticleRange rotationSpeed{-180.0f, 180.0f};
    Color startColor = Color::White();

    // Shape: directions within `spread` degrees around `direction` (0 = +x, 90 = up), turned
    // with the emitter; positions on a disc of `radius` around the emitter.
    float direction = 90;
    float spread = 360;
    float radius = 0;

    // Over each particle's life.
    Vec2 gravity{0, 0};               // world units per second squared, in world axes
    float drag = 0;                   // fraction of the speed lost per second
    AnimationCurve sizeOverLifetime;  // size factor over [0, 1] of life; empty: 1
    Gradient colorOverLifetime;       // colour factor over [0, 1] of life

    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::World;
    // Custom space; also switches the simulation space to Custom. Live particles keep their
    // place in the world when the space changes.
    void SetCustomSimulationSpace(Transform* space);
    Transform* customSimulationSpace() const;

    bool useUnscaledTime = false;
    SpritePtr sprite;              // null: the star
    Color color = Color::White();  // tint of the whole system

    // `n` particles at once at the emitter's current position.
    void Emit(int n);
    void Play();  // starts the steady stream
    void Stop(bool clear = false);
    void Clear();
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vec2 ParticleWorldPosition(int index) const;
    // One step of `seconds`; Update calls it with the frame time.
    void Simulate(float seconds);

    // The five-pointed star every system draws unless given a sprite.
    static SpritePtr DefaultStar();

    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    bool ScreenBounds(const Affine& worldToScreen, Rect& out) const override;
    std::string spriteName() const override;
    Color tint() const override { return color; }
    void Inspect(Inspector& ins) const override;
    std::unique_ptr<Component> Clone() const override;

private:
    // The simulation space to world; keeps particles in place across space changes.
    Affine SpaceToWorld();
    Affine SpaceToWorldNow() const;
    float SizeFactor(float lifeFraction) const;
    float MaxSizeFactor() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double emitDebt_ = 0;
    Ref<GameObject> custom_;
    // The space particles were last stored in.
    ParticleSystemSimulationSpace spaceKind_ = ParticleSystemSimulationSpace::World;
    int spaceObjectId_ = 0;  // instance id of the custom space object, 0: none
    Affine lastSpace_{};
    bool spaceKnown_ = false;

    std::vector<Vec2> pos_, uv_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
};

}  // namespace wx
