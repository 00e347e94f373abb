#pragma once
// The flight's weather and time of day, chosen once before the flight: sky, ambient light, sun,
// fog, view distance, the surfaces' day or night materials and the airports' lights; in the two
// thunder types, a flash every few seconds with its thunder, and in a strike window a bolt down
// onto the player's aircraft.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "environment/WeatherType.h"

namespace engine {
class Light;
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace contrail {

class Airport;
class LightningBolt;
class SunScript;

class WeatherController : public engine::Behaviour {
public:
    static WeatherController* _instance;

    /// Written by mission scripts before the flight starts (a later write is applied at once).
    WeatherType _wetherType = WeatherType::SunnyWeather;
    /// The command line's choice: when set it wins over the layout and the mission.
    std::optional<WeatherType> forcedType;

    engine::Ref<engine::Camera> _camera;
    engine::Skybox DaySkybox, eveningSkybox, nightSkybox;
    engine::Color dayColor = engine::Color::white();
    engine::Color eveningColor{1.f, 0.62f, 0.36f, 1.f};
    engine::Color nightColor{0.26f, 0.31f, 0.48f, 1.f};
    engine::Color dayAmbientColor{0.45f, 0.48f, 0.55f, 1.f};
    engine::Color nightAmbientColor{0.11f, 0.13f, 0.22f, 1.f};
    engine::Color DayThunderAmbientColor{0.3f, 0.32f, 0.36f, 1.f};
    engine::Color fogyColor{0.7f, 0.72f, 0.74f, 1.f};
    float fogDensity = 0.003f;
    engine::Color fogyNightColor{0.05f, 0.06f, 0.1f, 1.f};
    float fogNightDensity = 0.00035f;
    engine::Color fogDayThunderColor{0.42f, 0.45f, 0.5f, 1.f};
    float fogIntensityDayThender = 0.0007f;

    std::vector<engine::Ref<engine::MeshRenderer>> EnviromentRenderers;
    std::vector<std::shared_ptr<engine::Material>> dayEnviromentMaterials;
    std::vector<std::shared_ptr<engine::Material>> NightEnviromentMaterials;
    engine::Ref<engine::MeshRenderer> WaterRanderer1;
    engine::Ref<engine::MeshRenderer> WaterRanderer2;
    std::shared_ptr<engine::Material> nightWaterMaterial;
    std::vector<engine::Ref<Airport>> _airports;
    /// The cloud layer round the camera: dark at night, grey in a storm or fog (its own
    /// brightness comes from its alpha, which the camera rig sets).
    std::vector<engine::Ref<engine::ParticleSystem>> cloudLayers;
    engine::Color nightCloudColor{0.1f, 0.11f, 0.16f, 1.f};
    engine::Color stormCloudColor{0.42f, 0.44f, 0.48f, 1.f};

    engine::Ref<engine::Light> directionLight;
    /// Lower light for the evening, as Euler angles; unset keeps the scene's.
    std::optional<engine::Vector3> eveningLightAngles;
    engine::Ref<engine::GameObject> Sun;
    engine::Ref<engine::GameObject> _rain;
    /// Drifting mist round the camera (a `Fog` volume), out in the foggy weather.
    engine::Ref<engine::GameObject> fogVolume;
    engine::Ref<engine::GameObject> ThunderEffect;
    engine::Ref<engine::GameObject> ThunderLight;
    engine::Ref<engine::GameObject> thunderBlindEffect;
    engine::Ref<LightningBolt> SimpleLightningBolt;
    engine::AudioClipPtr thunderAudioClip;
    float thunderEffectFrequency = 3.f;
    /// Switch the player aircraft's navigation lights on in the two night types.
    bool aircraftNightLights = true;
    /// The aircraft the bolts strike; the flight's player aircraft when left empty.
    engine::Ref<engine::Transform> strikeTarget;

    // Run-time state.
    engine::Vector3 lightEulerAngles{};
    bool isThunderEffect = false;
    float thunderTimeChange = 0.f;
    bool isthunderStart = false;
    float thunderTime = 0.f;
    bool isLightningFall = false;
    engine::Color previousFogColor;
    float previousFogDensity = 0.f;
    float previousFarClip = 0.f;
    /// Flashes and bolts so far (the headless summary reports them).
    int flashCount = 0;
    int strikeCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Opens a strike window of `time` seconds of game time: every flash inside it also drives
    /// a bolt onto the aircraft.
    void LightningFall(float time);

    /// The type in force (the command line's, else the script's).
    WeatherType effectiveType() const { return forcedType ? *forcedType : _wetherType; }
    /// The type last applied; empty before the controller has started.
    std::optional<WeatherType> appliedType() const { return applied_; }
    /// The share of the view distance the weather keeps (night a half, fog a third).
    static float FarClipFactor(WeatherType type);

private:
    struct SceneLook {
        engine::Color ambient;
        engine::Skybox skybox;
        bool fog = false;
        engine::FogMode fogMode = engine::FogMode::Linear;
        engine::Color fogColor;
        float fogDensity = 0.f;
        bool lightOn = true;
        engine::Color lightColor;
        engine::Vector3 lightAngles;
        engine::CameraClearFlags clear = engine::CameraClearFlags::Skybox;
        engine::Color background;
        float farClip = 0.f;
        bool sunOn = true;
        std::vector<std::shared_ptr<engine::Material>> environment;
        std::shared_ptr<engine::Material> water1, water2;
        std::vector<engine::Color> clouds;
    };
    void Capture();
    void RestoreLook();
    void Apply(WeatherType type);
    void SetFog(const engine::Color& colour, float density);
    void SetFarClip(float factor);
    void ThunderStep(float dt);
    void LightAircraft();
    engine::Transform* target() const;

    SceneLook scene_;
    bool captured_ = false;
    std::optional<WeatherType> applied_;
    float farSet_ = -1.f;  // the far clip this controller last set
    float lightningLeft_ = 0.f;
    engine::Ref<engine::Transform> litAircraft_;  // the aircraft whose lights this weather switched on
};

}  // namespace contrail
