/*
 * Simulates sprite particles on the CPU and keeps a registry of the enabled systems. Update drives
 * Simulate, which ages and moves the living, then turns elapsed time into whole births through
 * Emit and EmitOne. EmitOne draws its randomness from Rand01 and silently drops births over the
 * budgeted cap. Stopping without clearing leaves living particles flying until their lifetime runs
 * out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}
void Unregister(ParticleSystem* p) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), p), r.end());
}
constexpr float kGravity = 9.81f;
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::all() { return registry(); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}
void ParticleSystem::OnEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void ParticleSystem::OnDisable() { Unregister(this); }
ParticleSystem::~ParticleSystem() { Unregister(this); }

// Nothing of a particle reaches the game's outcome, so unseen runs leave them unsimulated.
void ParticleSystem::Update() {
    if (Engine::presenting()) Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Playing again while already playing keeps the clock and the carried fraction; only a stopped
    // system starts over.
    if (!playing_) {
        time_ = 0;
        emitAccumulator_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

// A 32-bit xorshift. The top 24 bits fit a float exactly, so the result stays in [0, 1) and never
// rounds up to 1.
float ParticleSystem::Rand01() {
    // Our own stream: cosmetic sprites must not shift the game's seeded random numbers.
    if (rng_ == 0) {
        rng_ = randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID() * 2654435761u + 1u);
        // Zero maps to itself under xorshift, so the state must never start there.
        if (rng_ == 0) rng_ = 1;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

int ParticleSystem::budgetedMaxParticles() const {
    const float b = std::max(QualitySettings::particleBudget, 0.f);
    if (b >= 1.f || maxParticles <= 0) return maxParticles;
    // At least one particle survives any budget below 1: a cap of 1000 at 0.25 gives 250, a cap of
    // 3 at 0 gives 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(maxParticles) * b)));
}

float ParticleSystem::budgetedRate() const {
    return rateOverTime * std::min(std::max(QualitySettings::particleBudget, 0.f), 1.f);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= budgetedMaxParticles()) return;
    Particle p;
    Vector3 localPos, localDir;
    if (shape == ParticleSystemShape::Cone) {
        float a = Rand01() * 2.f * Mathf::PI;
        // The square root spreads births evenly over the disc; a plain radius would crowd the
        // centre.
        float r = std::sqrt(Rand01()) * shapeRadius;
        localPos = {std::cos(a) * r, std::sin(a) * r, 0};
        // Direction leans outwards with the distance from the axis, as a cone's walls do.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.f, 89.f) * Mathf::Deg2Rad);
        float rel = shapeRadius > 0 ? r / shapeRadius : Rand01();
        localDir = Vector3{std::cos(a) * spread * rel, std::sin(a) * spread * rel, 1.f}.normalized();
    } else {
        Vector3 d;
        // Redraws until the point lies inside the unit ball, which keeps the density even, and not
        // so near the centre that its direction is lost.
        do {
            d = {Rand01() * 2 - 1, Rand01() * 2 - 1, Rand01() * 2 - 1};
        } while (d.sqrMagnitude() > 1.f || d.sqrMagnitude() < 1e-6f);
        localPos = d * shapeRadius;
        localDir = d.normalized();
    }
    Vector3 vel = localDir * (startSpeed * startSpeedMultiplier);
    if (simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        const Transform* t = transform();
        p.position = t->TransformPoint(localPos);
        p.velocity = t->TransformDirection(vel);
    } else {
        p.position = localPos;
        p.velocity = vel;
    }
    // Added after the transform, so the object's rotation does not turn it in world space.
    p.velocity += startVelocity;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    dt *= std::max(simulationSpeed, 0.f);
    if (dt <= 0) return;

    // Age and move the living first, so a particle born this step starts at age zero.
    Vector3 g{0, -kGravity * gravityModifier, 0};
    // Local particles store velocity in the object's axes, so world-down gravity is turned into
    // them.
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gameObject())
        g = transform()->InverseTransformDirection(g);
    // Compacts in place: w never passes i, so survivors keep their order and no unread particle is
    // overwritten.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!playing_) return;
    time_ += dt;
    if (!loop && time_ > duration) {
        playing_ = false;
        return;
    }
    if (emissionEnabled && rateOverTime > 0) {
        // Carries the fraction between steps: at 10 per second and 0.25 s steps, 2.5 emits 2, then
        // the kept 0.5 makes the next step emit 3.
        emitAccumulator_ += budgetedRate() * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
}

}  // namespace engine
