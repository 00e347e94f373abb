#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Texture2D.h"

namespace engine {

enum class ParticleSystemShape { Cone, Sphere };
enum class ParticleSystemSimulationSpace { Local, World };

/// Sprites that are born, fly and fade: exhaust, smoke, spray, rain, clouds. Simulated in
/// Update with game time times `simulationSpeed`, so it works headless too; drawn as quads
/// facing the camera.
class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    // Main module.
    float duration = 5.f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    /// Scales `startSpeed` (exhausts follow the throttle with it).
    float startSpeedMultiplier = 1.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    float simulationSpeed = 1.f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    /// The cap on living particles; the quality's particle budget scales it (and the rate).
    int maxParticles = 1000;
    /// Added to every particle's velocity at birth, in the simulation space (rain falls with it).
    Vector3 startVelocity{0, 0, 0};

    // Emission module.
    bool emissionEnabled = true;
    float rateOverTime = 10.f;

    // Shape module: a cone opening along the object's forward axis, or a sphere.
    ParticleSystemShape shape = ParticleSystemShape::Cone;
    float shapeAngle = 25.f;  // degrees, cone half angle
    float shapeRadius = 1.f;

    // Over lifetime: size scale reached at death, and fade of alpha towards the end.
    float endSizeScale = 1.f;
    bool fadeOut = true;

    // Drawing.
    std::shared_ptr<Texture2D> texture;  // null: a soft round puff
    bool additive = false;
    /// Above 0 each particle is drawn as a streak along its motion, as long as the distance it
    /// covers in this many seconds (rain); 0 draws round sprites.
    float velocityStretch = 0.f;
    /// The motion the streaks are seen from (the camera's velocity, in world space): a viewer
    /// flying through rain sees it slant towards them.
    Vector3 stretchFrameVelocity{0, 0, 0};
    /// Above 0, particles nearer the camera than this fade out, and are gone at half of it
    /// (rain passing the lens would smear across the whole view).
    float nearFade = 0.f;

    /// `maxParticles` and the emission rate after the quality's particle budget.
    int budgetedMaxParticles() const;
    float budgetedRate() const;

    void Play();
    /// Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    void Clear();
    /// Emits `count` particles now, whether or not the system plays.
    void Emit(int count);
    /// Advances by `dt` seconds of game time (times `simulationSpeed`).
    void Simulate(float dt);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since Play.
    float time() const { return time_; }
    uint32_t randomSeed = 0;  // 0: from the instance id

    static const std::vector<ParticleSystem*>& all();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    float Rand01();
    void EmitOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = 0;
};

}  // namespace engine
