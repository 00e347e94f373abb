#include "missions/TrainingAutopilot.h"

#include "autopilot/Autopilot.h"
#include "flightscene/FlightHud.h"
#include "flightscene/WorldLayout.h"
#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "flight/AeroplaneCustomeController.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/MissionSpecs.h"
#include "missions/InstructorGamePlay.h"
#include "missions/Mission1Copy.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

namespace {

bool Up(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

/// The autopilot's bank sign of the lesson's left bank (the autopilot counts right as positive).
constexpr float kLeft = -1.f;

}  // namespace

void TrainingAutopilot::NewPilot(AeroplaneCustomeController& plane, bool landing) {
    if (Autopilot* old = pilot_.get()) Object::Destroy(old);
    const world::Layout& w = world::Get();
    auto* p = plane.gameObject()->AddComponent<Autopilot>();
    p->rotateSpeed = w.rotateSpeed;
    // At the keys the pupil types what the cards say instead of moving the stick; the desktop
    // controls would otherwise pull against it.
    p->keysOnly = mode == "keys";
    climbAngle_ = p->climbAngle;
    pilot_ = p;
    landingPilot_ = landing;
    if (landing) {
        const world::Airport* north = w.FindAirport("North");
        if (!north) return;
        Autopilot::Runway rw;
        rw.threshold = north->threshold();
        rw.direction = north->direction();
        rw.length = north->length;
        rw.approachSpeed = w.approachSpeed;
        // The keys' slower nose aims the touchdown further in, so a long flare still meets
        // the runway.
        if (p->keysOnly) rw.touchdown = keysTouchdown;
        p->SetRoute({});
        p->LandOn(rw);
        p->rolloutDeceleration = 6.f;
        p->FlyRoute();
        return;
    }
    const world::Airport* a = w.FindAirport(w.startAirport);
    if (!a) return;
    Autopilot::Runway rw;
    rw.threshold = a->threshold();
    rw.direction = a->direction();
    rw.length = a->length;
    const Vector3 right = Vector3::Cross(Vector3::up(), a->direction());
    std::vector<Autopilot::Waypoint> route;
    for (const Vector3& q : w.route) {
        Autopilot::Waypoint wp;
        wp.position = a->surfaceCentre() + right * q.x + a->direction() * q.z;
        wp.position.y = w.seaLevel + q.y;
        wp.speed = w.cruiseSpeed;
        route.push_back(wp);
    }
    p->TakeOff(rw);
    p->SetRoute(route);
}

void TrainingAutopilot::Update() {
    GamePlayManager* gpm = GamePlayManager::_Instance;
    InstructorGamePlay* in = InstructorGamePlay::instance;
    auto* m = dynamic_cast<Mission1Copy*>(MissionSpecs::Running());
    if (!gpm || !in || !m) return;
    const float realDt = Time::unscaledDeltaTime();
    tapWait_ -= realDt;

    // The aircraft: a new one after a crash means the lesson starts over.
    AeroplaneCustomeController* plane = gpm->_aeroplaneRef.get();
    if (hadPlane_ && !plane) crashed_ = true;
    hadPlane_ = plane != nullptr;
    if (plane && plane != plane_.get()) {
        if (crashed_) {
            ++restarts;
            RunReport::Set("restarts", std::to_string(restarts));
            crashed_ = false;
            if (mode == "crash" && LaunchArgs::Has("headless")) RunReport::RequestStop();
        }
        plane_ = plane;
        pilot_ = nullptr;
        landingPilot_ = false;
        diving_ = false;
    }

    // The instructor's panels: read the line to its end, then tap.
    GameObject* panel = Up(in->intructionObject)   ? in->intructionObject.get()
                        : Up(in->informationObject) ? in->informationObject.get()
                        : Up(in->speedObject)       ? in->speedObject.get()
                                                    : nullptr;
    if (panel && in->textComplete()) {
        read_ += realDt;
        if (read_ > readTime) {
            KeyFinger::Tap(panel);
            read_ = 0.f;
        }
    } else {
        read_ = 0.f;
    }
    if (!plane) return;

    const bool landingPart = m->isFirstTaskComplete && (in->currentStatus == 7 || in->currentStatus == 8) &&
                             !in->isSetAeroplaneOnLandingPostion;
    if (!pilot_ && (Up(m->ThrottelUp) || m->isTakeOff) && !m->isFirstTaskComplete) NewPilot(*plane, false);
    if (landingPart && !landingPilot_ && plane->isInAir) NewPilot(*plane, true);
    Autopilot* p = pilot_.get();

    // A pupil who only wants to see the crash: up, then straight down.
    if (mode == "crash" && p && plane->isInAir && plane->Altitude() > 60.f) diving_ = true;
    if (diving_) {
        if (p) p->setEnabled(false);
        Input::SetAxis(axes::Horizontal, 0.f);
        Input::SetAxis(axes::Pitch, 1.f);
        Input::SetAxis(axes::Throttle, 1.f);
        return;
    }

    // The take-off card: pull the nose up. At the keys the card says to hold the nose-up key;
    // the pilot holds it while it asks for more nose than the aircraft has.
    const bool takeOffCard = Up(m->takeOffTutorial) || Up(m->takeOffTutorialJoystick);
    if (p && p->keysOnly) {
        p->rotateSpeed = takeOffCard ? 0.f : world::Get().rotateSpeed;
        p->climbAngle = takeOffCard ? 45.f : climbAngle_;
    } else if (takeOffCard)
        Input::SetAxis(axes::Pitch, -0.4f);
    // At the keys the pupil holds the arrow until the card goes, as the card says: the keys'
    // hand eases off short of the bank it asks for, so it asks for a full one.
    const float bank = p && p->keysOnly ? keysLessonBank : lessonBank;
    if (p && (Up(m->tiltLeft) || Up(m->tiltLeftJoystick))) p->HoldBank(kLeft * bank, 0.5f);
    if (p && (Up(m->tiltRight) || Up(m->tiltRightJoystick))) p->HoldBank(-kLeft * bank, 0.5f);

    auto tap = [this](GameObject* w) {
        if (!w || tapWait_ > 0.f) return;
        if (KeyFinger::Tap(w)) tapWait_ = 1.f;
    };
    Transform* fastT = gpm->speedButtonUI ? gpm->speedButtonUI->transform()->FindDeep("Speed2xButton") : nullptr;
    Toggle* fast = fastT ? fastT->GetComponent<Toggle>() : nullptr;
    if (Up(m->speed2XOn) && fast) tap(fast->gameObject());
    // Double speed off again before the approach, as the instructor's "get ready to land" says.
    if (landingPilot_ && fast && fast->isOn() && fast->gameObject()->activeInHierarchy()) tap(fast->gameObject());
    if (Up(m->gearUp) || Up(m->gearDown)) tap(gpm->GearUIObject.get());
}

}  // namespace contrail
