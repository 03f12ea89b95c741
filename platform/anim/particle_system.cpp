/*
 * Simulates particles in a chosen space and draws them as one batch of textured quads. Update
 * passes the frame time to Simulate, which ages, removes and moves particles, then has Emit add
 * the stream's new ones. Positions and velocities are stored in simulation space, so Emit converts
 * into it and Draw converts out through SpaceToWorld. That call also remembers the last space used
 * and rewrites live particles when another is chosen, so code that changes particles goes through
 * it first, while const queries use SpaceToWorldNow.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_demand.h"
#include "platform/inspector.h"
#include "platform/random.h"
#include "platform/sdl/graphics.h"
#include "platform/time.h"

namespace wx {

namespace {

const char* SpaceName(ParticleSystemSimulationSpace s) {
    switch (s) {
        case ParticleSystemSimulationSpace::Local:
            return "Local";
        case ParticleSystemSimulationSpace::World:
            return "World";
        case ParticleSystemSimulationSpace::Custom:
            return "Custom";
    }
    return "World";
}

std::string StarSvg() {
    // Points of a five-pointed star, tip up, in a 64 x 64 box.
    std::string pts;
    // Ten corners 36 degrees apart alternate between the outer and inner radius. SVG's y axis
    // points down, so -90 degrees puts the first tip at the top, at (32, 3).
    for (int i = 0; i < 10; ++i) {
        float r = (i % 2 == 0) ? 30.0f : 12.5f;
        float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        float x = 32 + r * std::cos(a), y = 33 + r * std::sin(a);
        pts += std::to_string(x) + "," + std::to_string(y) + " ";
    }
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)svg"
           R"svg(<polygon points=")svg" +
           pts +
           R"svg(" fill="#ffd23f" stroke="#f59f00" stroke-width="3" stroke-linejoin="round"/>)svg"
           R"svg(<circle cx="27" cy="27" r="4" fill="#fff6c2"/></svg>)svg";
}

}  // namespace

float ParticleRange::Pick() const {
    // A fixed value takes no number from Random.
    return min == max ? min : Random::Range(min, max);
}

SpritePtr ParticleSystem::DefaultStar() {
    // Built on the first call and shared by every system afterwards.
    static SpritePtr star = Sprite::FromSvg("particle_star", StarSvg(), 64);
    return star;
}

// The first SpaceToWorld records the old space and the second sees the change and converts the
// particles. With no owner there is no transform to read, so just the setting is stored.
void ParticleSystem::SetCustomSimulationSpace(Transform* space) {
    if (gameObject()) SpaceToWorld();  // where the live particles are now
    custom_ = space ? space->gameObject() : nullptr;
    simulationSpace = ParticleSystemSimulationSpace::Custom;
    if (gameObject()) SpaceToWorld();  // and keep them there
}

Transform* ParticleSystem::customSimulationSpace() const {
    GameObject* go = custom_.get();
    return go ? &go->transform() : nullptr;
}

// Changes no state, so const callers can use it; it does not convert particles after a change of
// space.
Affine ParticleSystem::SpaceToWorldNow() const {
    switch (simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            return transform().localToWorld();
        case ParticleSystemSimulationSpace::Custom:
            if (GameObject* go = custom_.get()) return go->transform().localToWorld();
            // The space is gone: the particles stay where they were last seen.
            return spaceKnown_ && spaceKind_ == simulationSpace ? lastSpace_ : Affine{};
        case ParticleSystemSimulationSpace::World:
            break;
    }
    return {};
}

Affine ParticleSystem::SpaceToWorld() {
    Affine now = SpaceToWorldNow();
    // Once the custom object is gone the id drops to 0, which counts as a change. SpaceToWorldNow
    // then returns lastSpace_, so the conversion leaves the particles where they are.
    int objectId = simulationSpace == ParticleSystemSimulationSpace::Custom && custom_
                       ? custom_->GetInstanceID()
                       : 0;
    // A space that merely moves is no change: its particles travel with it.
    bool changed = spaceKnown_ && (spaceKind_ != simulationSpace || spaceObjectId_ != objectId);
    if (changed && !particles_.empty()) {
        // Old space to world, then world to new space. A particle at x = 2 in a space shifted by
        // 10 is at 12 in the world, and becomes 8 in a space shifted by 4.
        Affine rebase = now.Inverse() * lastSpace_;
        for (auto& p : particles_) {
            p.position = rebase.Apply(p.position);
            p.velocity = rebase.ApplyVector(p.velocity);
        }
    }
    spaceKind_ = simulationSpace;
    spaceObjectId_ = objectId;
    lastSpace_ = now;
    spaceKnown_ = true;
    return now;
}

Vec2 ParticleSystem::ParticleWorldPosition(int index) const {
    // An index out of range throws, through at().
    return SpaceToWorldNow().Apply(particles_.at(index).position);
}

void ParticleSystem::Emit(int n) {
    if (n <= 0 || !gameObject()) return;
    FrameDemand::Motion();
    Affine toSpace = SpaceToWorld().Inverse();
    Vec2 origin = transform().position();
    float turn = transform().rotation();
    // Lowering maxParticles below the live count gives no room rather than a negative one. With
    // 990 of 1000 alive, a burst of 25 adds 10.
    int room = std::max(0, maxParticles - particleCount());
    n = std::min(n, room);
    particles_.reserve(particles_.size() + n);
    for (int i = 0; i < n; ++i) {
        Particle p;
        // A spread of 60 around 90 gives angles from 60 to 120 degrees before the emitter's turn
        // is added.
        float angle = (direction + turn + Random::Range(-spread / 2, spread / 2)) * kDeg2Rad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        Vec2 at = origin;
        if (radius > 0) {
            float a = Random::Range(0.0f, 2 * kPi);
            // The square root spreads points evenly over the disc: the inner half of the radius
            // covers a quarter of the area and gets a quarter of the particles.
            float r = radius * std::sqrt(Random::value());
            at += Vec2{std::cos(a), std::sin(a)} * r;
        }
        // The start point and direction are worked out in world space, so both are converted
        // before being stored.
        p.position = toSpace.Apply(at);
        p.velocity = toSpace.ApplyVector(dir * startSpeed.Pick());
        p.rotation = startRotation.Pick();
        p.angularVelocity = rotationSpeed.Pick();
        p.startSize = startSize.Pick();
        p.startColor = startColor;
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(1e-4f, startLifetime.Pick());
        particles_.push_back(p);
    }
}

void ParticleSystem::Play() {
    emitting_ = true;
    FrameDemand::Motion();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    // Drops the fraction owed, so a later Play starts counting from nothing. Particles in flight
    // live out their time unless `clear` is set.
    emitDebt_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // Particles in flight move every frame, and a stream brings new ones; a system with none
    // left and none to come needs no frames.
    const bool coming = emitting_ && rateOverTime > 0;
    // While the scaled clock stands still nothing moves, so a paused system asks for no frames.
    if ((coming || !particles_.empty()) && (useUnscaledTime || Time::timeScale() > 0))
        FrameDemand::Motion();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    Affine toWorld = SpaceToWorld();
    // Gravity is given in world axes, so it has to be turned into the simulation space, which may
    // be rotated or scaled.
    Vec2 g = toWorld.Inverse().ApplyVector(gravity);
    // A drag of 2 over a 0.6 s step would give -0.2 and reverse the motion; the floor stops the
    // particle instead.
    float keep = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) p.age += dt;
    // Removing at age == lifetime keeps the life fraction below 1 for those that remain.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (auto& p : particles_) {
        p.velocity += g * dt;
        if (drag != 0) p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Emission comes last, so new particles are first shown at their starting place with age 0.
    if (emitting_ && rateOverTime > 0) {
        // Fractions carry over between steps: 10 per second at 0.016 s adds 0.16, so the seventh
        // step reaches 1.12, emits one and keeps 0.12. Particles refused by a full system are not
        // owed later.
        emitDebt_ += static_cast<double>(rateOverTime) * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
    }
}

float ParticleSystem::SizeFactor(float f) const {
    return sizeOverLifetime.empty() ? 1.0f : std::max(0.0f, sizeOverLifetime.Evaluate(f));
}

// Reads the keys rather than the live particles, so the result holds steady from frame to frame.
float ParticleSystem::MaxSizeFactor() const {
    if (sizeOverLifetime.empty()) return 1;
    float m = 0;
    for (auto& k : sizeOverLifetime.keys()) m = std::max(m, k.value);
    // Smooth curves can swell a little past their keys.
    return std::max(m * 1.25f, 0.01f);
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty() || color.a <= 0) return;
    SpritePtr pic = sprite ? sprite : DefaultStar();
    Affine m = ctx.worldToScreen * SpaceToWorld();
    // Sizes are world units: scaling the simulation space spreads the particles out but does not
    // enlarge them.
    float ppu = ctx.worldToScreen.ApplyVector({1, 0}).Length();
    float aspect = pic->pixelSize.y > 0 ? pic->pixelSize.x / pic->pixelSize.y : 1;
    // One raster size for the whole batch, asked for the same way every frame so it is
    // rasterised once: the largest a particle can become.
    float biggest = std::max(std::fabs(startSize.min), std::fabs(startSize.max)) * MaxSizeFactor();
    // A largest size of 0.5 at 90 pixels per unit asks for 45 pixels; 3 at 100 is held at 256.
    float texPx = std::clamp(std::ceil(biggest * ppu), 4.0f, 256.0f);
    SDL_Texture* tex = ctx.graphics.SpriteTexture(*pic, texPx * aspect, texPx);
    if (!tex) return;

    // A sprite cut from a bigger picture uses its own area of it.
    Rect area = pic->uvRect();
    // Clearing keeps the capacity, so these member buffers are reused from frame to frame.
    pos_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        Color c = p.startColor * colorOverLifetime.Evaluate(life) * color;
        float size = p.startSize * SizeFactor(life) * ppu;
        if (c.a <= 0 || size <= 0) continue;
        Vec2 centre = m.Apply(p.position);
        float rad = p.rotation * kDeg2Rad;
        Vec2 ax = Vec2{std::cos(rad), std::sin(rad)} * (size * aspect * 0.5f);
        Vec2 ay = Vec2{-std::sin(rad), std::cos(rad)} * (size * 0.5f);
        // Counted from the vertices, not the particles, because skipped particles add none.
        int base = static_cast<int>(pos_.size());
        pos_.push_back(centre - ax - ay);
        pos_.push_back(centre + ax - ay);
        pos_.push_back(centre + ax + ay);
        pos_.push_back(centre - ax + ay);
        // Texture rows run top-down.
        uv_.push_back({area.x, area.yMax()});
        uv_.push_back({area.xMax(), area.yMax()});
        uv_.push_back({area.xMax(), area.y});
        uv_.push_back({area.x, area.y});
        for (int k = 0; k < 4; ++k) colors_.push_back(c);
        // Two triangles share corners 0 and 2; the second quad's indices are 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (!indices_.empty()) ctx.graphics.DrawTriangles(tex, pos_, uv_, colors_, indices_);
}

bool ParticleSystem::ScreenBounds(const Affine& worldToScreen, Rect& out) const {
    if (particles_.empty()) return false;
    Affine m = worldToScreen * SpaceToWorldNow();
    float ppu = worldToScreen.ApplyVector({1, 0}).Length();
    SpritePtr pic = sprite ? sprite : DefaultStar();
    float aspect = pic->pixelSize.y > 0 ? pic->pixelSize.x / pic->pixelSize.y : 1;
    // Starts inside out, so the first particle sets all four sides.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Particle& p : particles_) {
        // Transparent particles count here though Draw skips them, so the box can be larger than
        // what is painted.
        float size = p.startSize * SizeFactor(p.age / p.lifetime) * ppu;
        // Half the diagonal covers every rotation.
        float h = 0.5f * size * std::sqrt(1 + aspect * aspect);
        Vec2 c = m.Apply(p.position);
        x0 = std::min(x0, c.x - h);
        y0 = std::min(y0, c.y - h);
        x1 = std::max(x1, c.x + h);
        y1 = std::max(y1, c.y + h);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

std::string ParticleSystem::spriteName() const {
    return sprite ? sprite->name : DefaultStar()->name;
}

void ParticleSystem::Inspect(Inspector& ins) const {
    ins.Field("particleCount", particleCount());
    ins.Field("isEmitting", emitting_);
    ins.Field("simulationSpace", SpaceName(simulationSpace));
    ins.Field("sortingOrder", sortingOrder);
}

// Copies the settings, and the copy follows the same custom space object. Live particles, the
// emitting flag and the remembered space start fresh. A new setting must be added here or clones
// will lose it.
std::unique_ptr<Component> ParticleSystem::Clone() const {
    auto c = std::make_unique<ParticleSystem>();
    c->sortingLayer = sortingLayer;
    c->sortingOrder = sortingOrder;
    c->playOnAwake = playOnAwake;
    c->rateOverTime = rateOverTime;
    c->maxParticles = maxParticles;
    c->startLifetime = startLifetime;
    c->startSpeed = startSpeed;
    c->startSize = startSize;
    c->startRotation = startRotation;
    c->rotationSpeed = rotationSpeed;
    c->startColor = startColor;
    c->direction = direction;
    c->spread = spread;
    c->radius = radius;
    c->gravity = gravity;
    c->drag = drag;
    c->sizeOverLifetime = sizeOverLifetime;
    c->colorOverLifetime = colorOverLifetime;
    c->simulationSpace = simulationSpace;
    c->custom_ = custom_;
    c->useUnscaledTime = useUnscaledTime;
    c->sprite = sprite;
    c->color = color;
    return c;
}

}  // namespace wx
