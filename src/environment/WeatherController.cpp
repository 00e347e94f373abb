/*
 * Lays one weather over the scene and can swap it for another while the flight runs. Start records
 * the look the scene was built with and applies the type in force. Update compares that type with
 * the last one applied and, on a change, goes back to the recorded look before laying the new one,
 * so weathers don't add up. After that it keeps the view distance, the aircraft's night lights,
 * the strike window and the thunder cycle going, in that order.
 */
#include "environment/WeatherController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "environment/Airport.h"
#include "environment/LightningBolt.h"
#include "environment/SunScript.h"
#include "flight/AeroPlaneLights.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "services/SoundManager.h"

namespace contrail {

using namespace engine;

WeatherController* WeatherController::_instance = nullptr;

namespace {
void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// Types without a case of their own keep the full distance. From a far clip of 9000, night leaves
// 4500 and fog 3000.
float WeatherController::FarClipFactor(WeatherType type) {
    switch (type) {
        case WeatherType::NightWeather:
        case WeatherType::ThunderNightWeather: return 0.5f;
        case WeatherType::FoggyWeather: return 1.f / 3.f;
        default: return 1.f;
    }
}

void WeatherController::Awake() { _instance = this; }

void WeatherController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void WeatherController::Start() {
    if (Light* l = directionLight.get()) lightEulerAngles = l->transform()->eulerAngles();
    // The capture has to come first: Apply overwrites the very settings that RestoreLook and
    // OnDisable later put back.
    Capture();
    Apply(effectiveType());
}

void WeatherController::Capture() {
    SceneLook& s = scene_;
    s.ambient = RenderSettings::ambientLight;
    s.skybox = RenderSettings::skybox;
    s.fog = RenderSettings::fog;
    s.fogMode = RenderSettings::fogMode;
    s.fogColor = RenderSettings::fogColor;
    s.fogDensity = RenderSettings::fogDensity;
    if (Light* l = directionLight.get()) {
        s.lightOn = l->enabled();
        s.lightColor = l->color;
        s.lightAngles = l->transform()->eulerAngles();
    }
    if (Camera* c = _camera.get()) {
        s.clear = c->clearFlags;
        s.background = c->backgroundColor;
        s.farClip = c->farClipPlane;
    }
    if (GameObject* sun = Sun.get()) s.sunOn = sun->activeSelf();
    s.environment.clear();
    // A missing renderer still gets an entry, so that index i here stays renderer i when the look
    // is restored.
    for (const auto& r : EnviromentRenderers) s.environment.push_back(r ? r->GetMaterial(0) : nullptr);
    s.clouds.clear();
    for (const auto& c : cloudLayers) s.clouds.push_back(c ? c->startColor : Color::white());
    s.water1 = WaterRanderer1 ? WaterRanderer1->GetMaterial(0) : nullptr;
    s.water2 = WaterRanderer2 ? WaterRanderer2->GetMaterial(0) : nullptr;
    captured_ = true;
}

// Back to the scene as it was built, before a second weather goes on top of the first.
void WeatherController::RestoreLook() {
    const SceneLook& s = scene_;
    RenderSettings::ambientLight = s.ambient;
    RenderSettings::skybox = s.skybox;
    RenderSettings::fog = s.fog;
    RenderSettings::fogMode = s.fogMode;
    RenderSettings::fogColor = s.fogColor;
    RenderSettings::fogDensity = s.fogDensity;
    if (Light* l = directionLight.get()) {
        l->setEnabled(s.lightOn);
        l->color = s.lightColor;
        l->transform()->setEulerAngles(s.lightAngles);
    }
    if (Camera* c = _camera.get()) {
        c->clearFlags = s.clear;
        c->backgroundColor = s.background;
        c->farClipPlane = s.farClip;
    }
    farSet_ = -1.f;
    Show(Sun, s.sunOn);
    SwapMaterials(EnviromentRenderers, s.environment);
    for (size_t i = 0; i < cloudLayers.size() && i < s.clouds.size(); ++i)
        if (ParticleSystem* c = cloudLayers[i].get()) {
            c->startColor.r = s.clouds[i].r;
            c->startColor.g = s.clouds[i].g;
            c->startColor.b = s.clouds[i].b;
        }
    if (WaterRanderer1 && s.water1) WaterRanderer1->setSharedMaterial(s.water1);
    if (WaterRanderer2 && s.water2) WaterRanderer2->setSharedMaterial(s.water2);
    Show(_rain, false);
    Show(fogVolume, false);
    Show(ThunderEffect, false);
    Show(ThunderLight, false);
    Show(thunderBlindEffect, false);
    if (SimpleLightningBolt) Show(Ref<GameObject>(SimpleLightningBolt->gameObject()), false);
    // Stops a flash or countdown of the old weather midway; Apply starts the cycle afresh for a
    // thunder type. An open strike window isn't touched, so it goes on into the new weather.
    isThunderEffect = isthunderStart = false;
}

void WeatherController::SetFog(const Color& colour, float density) {
    previousFogColor = RenderSettings::fogColor;
    previousFogDensity = RenderSettings::fogDensity;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = colour;
    RenderSettings::fogDensity = density;
}

// Scales whatever far clip the camera has now, so it must run on an unshortened distance: after
// RestoreLook, or after something else has set a new one. Twice in a row at night would leave a
// quarter instead of a half.
void WeatherController::SetFarClip(float factor) {
    Camera* c = _camera.get();
    if (!c || factor == 1.f) return;
    previousFarClip = c->farClipPlane;
    c->farClipPlane = previousFarClip * factor;
    farSet_ = c->farClipPlane;
}

// The branches below test the type's number: 0 is day, 1 evening, 2 and 3 night, 4 fog and 5
// thunder by day, so reordering the enum would mix up the looks. A setting that no branch touches
// for a type keeps its captured value, which is why RestoreLook runs first.
void WeatherController::Apply(WeatherType type) {
    if (applied_) RestoreLook();
    applied_ = type;
    const int t = static_cast<int>(type);
    Light* light = directionLight.get();
    Camera* cam = _camera.get();
    auto sun = [&](bool on, const Color& flare, float offsetX) {
        Show(Sun, on);
        if (!on || !Sun) return;
        if (auto* s = Sun->GetComponent<SunScript>()) {
            s->flareColor = flare;
            s->offset.x = offsetX;
        }
    };

    // Ambient light and sky.
    if (t == 0 || t == 1) RenderSettings::ambientLight = dayAmbientColor;
    if (t == 2 || t == 3) RenderSettings::ambientLight = nightAmbientColor;
    if (t == 5) RenderSettings::ambientLight = DayThunderAmbientColor;
    if (t == 0) RenderSettings::skybox = DaySkybox;
    if (t == 1 || t == 5) RenderSettings::skybox = eveningSkybox;
    if (t == 2 || t == 3) RenderSettings::skybox = nightSkybox;

    // The directional light and the sun.
    if (light) {
        // Type 2 recolours the light without switching it on, type 3 switches it off, and types 4
        // and 5 keep the scene's light as captured.
        if (t == 0) {
            light->setEnabled(true);
            light->color = dayColor;
        } else if (t == 1) {
            light->setEnabled(true);
            light->color = eveningColor;
            if (eveningLightAngles) light->transform()->setEulerAngles(*eveningLightAngles);
        } else if (t == 2) {
            light->color = nightColor;
        } else if (t == 3) {
            light->setEnabled(false);
        }
    }
    if (t == 0) sun(true, dayColor, -25.f);
    else if (t == 1) sun(true, eveningColor, -45.f);
    else sun(false, {}, 0.f);

    // Rain and the thunder cycle.
    if (IsThunderWeather(type)) {
        Show(_rain, true);
        isThunderEffect = true;
        thunderTimeChange = thunderEffectFrequency;
    }

    // Background, view distance and fog.
    if (cam && t == 3) {
        // The background takes the same colour as the fog set below, so distant surfaces fade into
        // it without a visible edge.
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = fogyNightColor;
    }
    if (cam && t == 4) {
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = fogyColor;
    }
    SetFarClip(FarClipFactor(type));
    if (t == 2 || t == 3) SetFog(fogyNightColor, fogNightDensity);
    if (t == 4) {
        SetFog(fogyColor, fogDensity);
        Show(fogVolume, true);
    }
    if (t == 5) SetFog(fogDayThunderColor, fogIntensityDayThender);

    // Water, the environment's surfaces and the airports.
    if (t == 2 && nightWaterMaterial) {
        if (WaterRanderer1) WaterRanderer1->setSharedMaterial(nightWaterMaterial);
        if (WaterRanderer2) WaterRanderer2->setSharedMaterial(nightWaterMaterial);
    }
    if (t == 0 || t == 1) SwapMaterials(EnviromentRenderers, dayEnviromentMaterials);
    if (t == 2 || t == 3) SwapMaterials(EnviromentRenderers, NightEnviromentMaterials);
    // RestoreLook doesn't touch the airports, so they are told night or day on every apply.
    for (const auto& a : _airports)
        if (Airport* ap = a.get()) {
            if (IsNightWeather(type)) ap->setNight();
            else ap->setDay();
        }
    // The cloud layer takes the weather's colour; the rig keeps its alpha.
    const bool tinted = IsNightWeather(type) || t == 4 || t == 5;
    const Color cloud = IsNightWeather(type) ? nightCloudColor : t == 4 ? fogyColor : stormCloudColor;
    if (tinted)
        for (const auto& c : cloudLayers)
            if (ParticleSystem* p = c.get()) {
                p->startColor.r = cloud.r;
                p->startColor.g = cloud.g;
                p->startColor.b = cloud.b;
            }
    litAircraft_ = Ref<Transform>();
    Log::Info("weather: " + std::string(WeatherName(type)));
    RunReport::Set("weather", std::string(WeatherName(type)));
}

void WeatherController::OnDisable() {
    // Before Start has captured anything, scene_ holds only default values, and copying them out
    // would spoil the scene's settings.
    if (!captured_) return;
    // The fog goes back as it was; and so does the rest of the scene-wide look, which would
    // otherwise carry the night into the next scene. The view distance belongs to the camera,
    // which goes with its scene.
    RenderSettings::fogColor = scene_.fogColor;
    RenderSettings::fogDensity = scene_.fogDensity;
    RenderSettings::fog = scene_.fog;
    RenderSettings::fogMode = scene_.fogMode;
    RenderSettings::ambientLight = scene_.ambient;
    RenderSettings::skybox = scene_.skybox;
}

void WeatherController::LightningFall(float time) {
    isLightningFall = true;
    // Overlapping calls don't add up; the longer window wins. With 5 seconds left, a call for 3
    // changes nothing and a call for 8 leaves 8.
    lightningLeft_ = std::max(lightningLeft_, time);
}

Transform* WeatherController::target() const {
    if (Transform* t = strikeTarget.get()) return t;
    if (GamePlayManager* gpm = GamePlayManager::_Instance)
        if (AeroplaneCustomeController* a = gpm->_aeroplaneRef.get()) return a->transform();
    return nullptr;
}

// Runs every frame because the aircraft may turn up, or be replaced, after the weather was
// applied. litAircraft_ stops the search from being repeated for the same aircraft.
void WeatherController::LightAircraft() {
    if (!aircraftNightLights || !applied_ || !IsNightWeather(*applied_)) return;
    Transform* a = target();
    if (!a || a == litAircraft_.get()) return;
    // Remembered before the search, so an aircraft that carries no AeroPlaneLights isn't searched
    // again every frame.
    litAircraft_ = a;
    if (auto* lights = a->gameObject()->GetComponentInChildren<AeroPlaneLights>(true))
        if (!lights->isNightEffectOn) lights->NightEffectOn();
}

void WeatherController::Update() {
    const WeatherType want = effectiveType();
    if (!applied_ || *applied_ != want) Apply(want);
    // A new graphics level sets a new view distance; the weather's share applies to it too.
    if (Camera* c = _camera.get(); c && farSet_ >= 0.f && c->farClipPlane != farSet_) {
        farSet_ = -1.f;
        SetFarClip(FarClipFactor(want));
    }
    LightAircraft();
    const float dt = Time::deltaTime();
    if (isLightningFall) {
        // Counted down in every weather, and before ThunderStep, so a flash that falls on the
        // frame the window closes brings no bolt.
        lightningLeft_ -= dt;
        if (lightningLeft_ <= 0.f) {
            isLightningFall = false;
            lightningLeft_ = 0.f;
        }
    }
    ThunderStep(dt);
}

// Two flags make the cycle: isThunderEffect while waiting for a flash, isthunderStart while one is
// lit. The frame that ends the wait also runs the flash part below. The next wait starts when the
// flash ends, so the interval is counted from there.
void WeatherController::ThunderStep(float dt) {
    GameObject* bolt = SimpleLightningBolt ? SimpleLightningBolt->gameObject() : nullptr;
    Transform* aircraft = target();
    if (isThunderEffect) {
        thunderTimeChange -= dt;
        if (thunderTimeChange <= 0.f) {
            thunderTime = 0.1f;
            isThunderEffect = false;
            isthunderStart = true;
            RunReport::Set("flashes", std::to_string(++flashCount));
            if (isLightningFall && aircraft && bolt) {
                RunReport::Set("strikes", std::to_string(++strikeCount));
                bolt->SetActive(true);
                Show(thunderBlindEffect, true);
                // The upper end is set once per strike, 20 ahead and 20 above in the aircraft's
                // own axes; the lower end is moved along with the aircraft further down.
                SimpleLightningBolt->StartPosition =
                    aircraft->position() + aircraft->forward() * 20.f + aircraft->up() * 20.f;
            }
        }
    } else {
        // Reached from the frame after the flash began, so the blinding sheet shows for a single
        // frame.
        Show(thunderBlindEffect, false);
    }
    if (!isthunderStart) return;
    Show(ThunderEffect, true);
    Show(ThunderLight, true);
    if (isLightningFall && aircraft && SimpleLightningBolt)
        SimpleLightningBolt->EndPosition = aircraft->position() + Vector3::up() * 0.6f;
    if (thunderAudioClip)
        if (SoundManager* sm = SoundManager::_Instance) sm->PlaySoundWithClip(thunderAudioClip);
    // Tested before this frame's time is taken off. With steps of 0.04 s the 0.1 goes to 0.06,
    // 0.02 and -0.02, and the fourth frame switches the flash off.
    if (thunderTime < 0.f) {
        Show(ThunderEffect, false);
        Show(ThunderLight, false);
        if (bolt) bolt->SetActive(false);
        isthunderStart = false;
        isThunderEffect = true;
        thunderTimeChange = thunderEffectFrequency;
    }
    thunderTime -= dt;
}

}  // namespace contrail
