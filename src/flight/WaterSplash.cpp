/*
 * Drives the sea spray, the crash splash and the drops on the lens from the aircraft's height
 * above the water. LateUpdate finds the scene parts, moves the effects after the aircraft,
 * measures the height and switches the effects by it. That height is kept for WaterCrash, which
 * runs on the plane-destroyed event and decides whether the loss makes a splash. Update puts this
 * object back at spray height before LateUpdate moves it again.
 */
#include "flight/WaterSplash.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenEffects.h"
#include "flight/AeroplaneCustomeController.h"
#include "events/Events.h"
#include "flight/FlightLinks.h"

namespace contrail {

using namespace engine;

ParticleSystem* WaterSplash::Spray() {
    if (!spray) spray = GetComponent<ParticleSystem>();
    return spray.get();
}

// Switching off ends the emission without stopping the system, so Play is called again only if it
// is no longer playing.
void WaterSplash::SetSpray(bool on) {
    if (ParticleSystem* p = Spray()) {
        if (on && !p->isPlaying()) p->Play();
        p->emissionEnabled = on;
    }
}

void WaterSplash::SetCrash(bool on) {
    if (ParticleSystem* p = waterCrashParticle.get()) {
        if (on && !p->isPlaying()) p->Play();
        p->emissionEnabled = on;
    }
}

void WaterSplash::FindPartners() {
    if (!aeroplane) {
        if (IFlightScene* scene = IFlightScene::current) {
            aeroplane = scene->playerAircraft();
        } else if (GameObject* p = GameObject::FindWithTag("Player")) {
            aeroplane = p->GetComponentInParent<AeroplaneCustomeController>();
        }
    }
    if (!aeroplane) return;
    // Missing scene parts are looked for again once a second, not every frame.
    if (waterEffectPoint && water && waterDrop) return;
    // Counts calls, not time: one call per LateUpdate makes 60 about a second at 60 frames a
    // second. It starts at 0, so the first search with an aircraft runs at once.
    if (searchCooldown_ > 0) {
        --searchCooldown_;
        return;
    }
    searchCooldown_ = 60;
    if (!waterEffectPoint) {
        if (GameObject* wep = GameObject::Find("WaterEffectPoint"))
            waterEffectPoint = wep->transform();
    }
    if (!water) {
        water = GameObject::Find("Water");
        if (!water) water = GameObject::FindWithTag("Water");
    }
    if (!waterDrop) waterDrop = FindObjectOfType<WaterDropEffect>();
}

void WaterSplash::Start() {
    FindPartners();
    SetSpray(false);
    SetCrash(false);
}

void WaterSplash::OnEnable() {
    // The flag keeps a second enable from subscribing twice. Without a hub it stays false, and
    // OnDisable has nothing to undo.
    if (subscribed_ || !Events::_Instance) return;
    Events::_Instance->_planeDestroyed.Subscribe(this, &WaterSplash::WaterCrash);
    subscribed_ = true;
}

void WaterSplash::OnDisable() {
    if (!subscribed_) return;
    if (Events::_Instance)
        Events::_Instance->_planeDestroyed.Unsubscribe(this, &WaterSplash::WaterCrash);
    subscribed_ = false;
}

float WaterSplash::Phase(float dt) {
    phase += 0.8f * dt;
    // Wraps to 0 and drops the remainder: 0.99 with a 0.02 s frame reaches 1.006 and becomes 0.
    if (phase > 1.f) phase = 0.f;
    return phase;
}

void WaterSplash::Update() {
    Vector3 p = transform()->position();
    p.y = sprayHeight;
    transform()->setPosition(p);
}

void WaterSplash::WaterCrash() {
    SetSpray(false);
    // A loss high above the sea, or over land, leaves the sea calm.
    if (lastHeight_ < crashSplashHeight) SetCrash(true);
}

void WaterSplash::LateUpdate() {
    const float dt = Time::deltaTime();
    // The crash splash runs its course even once the aircraft is gone.
    if (ParticleSystem* crash = waterCrashParticle.get(); crash && crash->isEmitting()) {
        crashTimer += dt;
        if (crashTimer > crashTime) {
            SetCrash(false);
            crashTimer = 0.f;
        }
    }

    FindPartners();
    AeroplaneCustomeController* plane = aeroplane.get();
    if (!plane) return;
    Transform* self = transform();
    const Vector3 planePos = plane->transform()->position();

    if (Transform* point = waterEffectPoint.get()) {
        // At 100 units a second, a 0.02 s frame moves the spray at most 2 units towards the point.
        self->setPosition(
            Vector3::MoveTowards(self->position(), point->position(), followSpeed * dt));
    } else if (ParticleSystem* crash = waterCrashParticle.get()) {
        crash->gameObject()->SetActive(false);
    }
    self->LookAt(planePos);
    if (ParticleSystem* crash = waterCrashParticle.get())
        crash->transform()->setLocalPosition({planePos.x, crashHeight, planePos.z});

    const float seaLevel = water ? water->transform()->position().y : plane->SeaLevel();
    const float h = planePos.y - seaLevel;
    lastHeight_ = h;
    WaterDropEffect* drops = waterDrop.get();
    // Between 5 and 6 neither branch runs, so the spray keeps its state and does not flicker at
    // the edge: climbing through 5.5 it still sprays, sinking through 5.5 it is still off.
    if (h > 0.f && h < 5.f) {
        SetSpray(true);
        if (ParticleSystem* s = Spray()) {
            // Every Phase call advances the rhythm, so size and gravity read different points.
            // From phase 0.5 with a 0.02 s frame, size uses 0.516 and gravity 0.532; dropping a
            // call would slow the cycle.
            s->startSize = Mathf::Lerp(1.f, 2.6f, Phase(dt));
            s->gravityModifier = Mathf::Lerp(-0.2f, 0.2f, Phase(dt));
        }
        Phase(dt);  // the third beat of the spray's rhythm
        // Closes about a tenth of the gap to 190 per second, so drops gather slowly during a low
        // pass.
        if (drops && drops->Distortion < 190.f)
            drops->Distortion = Mathf::Lerp(drops->Distortion, 190.f, dt * 0.1f);
    } else if (h > 6.f) {
        SetSpray(false);
        if (drops && drops->Distortion > 1.f)
            drops->Distortion = Mathf::Lerp(drops->Distortion, 0.05f, dt * 0.2f);
    }
    // Has to follow the height test, which may just have switched the spray on for an aircraft
    // that is not in the air.
    if (!plane->isInAir) {
        SetSpray(false);
        SetCrash(false);
        if (drops) drops->Distortion = 0.f;
    }
    ReportLens();
}

void WaterSplash::ReportLens() {
    // How strongly the drops draw, in percent, for the run's summary line: the screenshot checks
    // know from it that the moment they shoot has drops on the lens. Only a change is written.
    const WaterDropEffect* drops = waterDrop.get();
    // Rounding to whole percent hides tiny changes: 0.374 reports 37. No drop effect counts as 0,
    // which is also the starting value, so nothing is written until drops show.
    const int percent = drops ? static_cast<int>(std::lround(drops->Strength() * 100.f)) : 0;
    if (percent == reportedLens_) return;
    reportedLens_ = percent;
    RunReport::Set("lens", std::to_string(percent));
}

}  // namespace contrail
