/*
 * Keeps the flight's view on the target aircraft. ApplyCameraType does the one-off work of a view
 * change (which camera is on, crosshair, cockpit sound, yoke canvas), while LateUpdate reads the
 * same `_cameraType` to turn and place the rig, so a new view type needs a case in both. In
 * LateUpdate the end shots come first, then the intro swing, then the normal chase. SetFraming and
 * SetAircraft work before or after Start: `started_` tells them whether Start has still to take
 * their values over. The intro is over once `levelStartEffect_` is set, and FinishIntro or
 * SetLevelStartEffect also starts the scene's clock.
 */
#include "flight/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffects.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/CameraShaker.h"
#include "flight/CloudScript.h"
#include "flight/FadeEffect.h"
#include "flight/InputController.h"
#include "flight/MyCamera.h"
#include "flight/SwipeRotation.h"
#include "events/Events.h"
#include "services/AdShow.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using namespace engine;

namespace {
// Accepts a null object, since many of the links are optional, and calls SetActive only on a real
// change, so it can run every frame.
void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

bool CameraFollow::StickScheme() {
    return PlayerPrefs::GetInt(keys::JoystickState) == 1;
}

bool CameraFollow::Paused() const {
    return IFlightScene::current && IFlightScene::current->isPaused();
}

Camera* CameraFollow::ExteriorCamera() const {
    if (Transform* t = CameraTransform.get()) return t->gameObject()->GetComponent<Camera>();
    return GetComponentInChildren<Camera>(true);
}

Camera* CameraFollow::CockpitCamera() const {
    GameObject* go = InteriorCamera.get();
    return go ? go->GetComponentInChildren<Camera>(true) : nullptr;
}

// Fills only links that are still empty, so ones set beforehand win. It runs again on each view
// change, which picks up a scene that was not there at Start.
void CameraFollow::TakeHudFromManager() {
    IFlightScene* scene = IFlightScene::current;
    if (!scene) return;
    if (!yoke3D) yoke3D = scene->yoke3D();
    if (!crossHair) crossHair = scene->crossHair();
    if (!hudCanvasGroup && scene->hudRoot()) hudCanvasGroup = scene->hudRoot()->GetComponent<CanvasGroup>();
}

void CameraFollow::Awake() {
    if (!CameraTransform)
        if (Camera* cam = GetComponentInChildren<Camera>(true)) CameraTransform = cam->transform();
    if (!_cameraShake) {
        // The shaker on the camera object itself is preferred; the wider search under the rig is
        // the fallback.
        _cameraShake =
            CameraTransform ? CameraTransform->gameObject()->GetComponent<CameraShaker>() : nullptr;
        if (!_cameraShake) _cameraShake = GetComponentInChildren<CameraShaker>(true);
    }
    if (!_motionBlur) _motionBlur = GetComponentInChildren<MotionBlur>(true);
    if (!_cloudEffect) _cloudEffect = GetComponentInChildren<CloudScript>(true);
    startingHieght = height;
}

void CameraFollow::Start() {
    if (!_swipeRotation) _swipeRotation = GetComponent<SwipeRotation>();
    TakeHudFromManager();
    ApplyCameraType();
    // The chase begins at the near distance and LateUpdate eases it out to `startingDistance`.
    currentDistance = minimumDistance;
    // The framing has to be saved here, before the intro below overwrites `distance` and `yAngle`;
    // these copies are what the swing returns to.
    startingDistance = distance;
    startingYAngle = yAngle;
    if (!levelStartEffect_) {
        // The intro: the HUD waits behind the blocker while the camera swings round from the
        // aircraft's side to behind it.
        Show(clickBlocker.get(), true);
        if (CanvasGroup* g = hudCanvasGroup.get()) g->alpha = 0.f;
        if (StickScheme()) Show(yoke3D.get(), false);
        distance = 0.7f * distance;
        yAngle = 270.f;
        ApplyCameraType();
    }
    started_ = true;
}

// The fighter flag is not used. Before Start only the plain values are set, because Start copies
// `distance` itself; afterwards `startingDistance` must be updated here, as it is what the chase
// eases towards. During the intro `currentDistance` is left alone so the camera does not jump.
void CameraFollow::SetFraming(float d, float h, bool, float angle, float minDistance) {
    distance = d;
    height = h;
    Angle = angle;
    minimumDistance = minDistance;
    startingHieght = h;
    if (started_) {
        startingDistance = d;
        if (levelStartEffect_) currentDistance = minDistance;
    }
}

void CameraFollow::SetAircraft(GameObject* target, GameObject* interiorCamera,
                               AeroplaneCustomeController* controller, InputController* input,
                               float power) {
    targetObj = target;
    if (interiorCamera) {
        InteriorCamera = interiorCamera;
        // The cockpit looks out over the same floor as the chase camera.
        if (Camera* inside = interiorCamera->GetComponent<Camera>())
            if (Camera* outside = ExteriorCamera()) inside->skyFloor = outside->skyFloor;
    }
    _aeroplaneController = controller;
    _inputController = input;
    maxEnginePower = power;
    // Clears the end shots, otherwise LateUpdate would go on drifting past the new aircraft
    // instead of following it.
    reSetCamera();
    // SetAircraft can come before Start has filled `_swipeRotation`, so the component is looked up
    // directly in that case.
    if (SwipeRotation* swipe =
            _swipeRotation ? _swipeRotation.get() : GetComponent<SwipeRotation>())
        swipe->target = target ? target->transform() : nullptr;
    Show(weaponViews.get(), input && input->isFighting);
    if (started_) ApplyCameraType();
}

void CameraFollow::SetExterior(bool on) {
    if (Camera* c = ExteriorCamera()) c->setEnabled(on);
}

void CameraFollow::SetInterior(bool on) {
    if (GameObject* go = InteriorCamera.get()) Show(go, on);
}

void CameraFollow::CameraButtonClick(int type) {
    AdShow::AdInGame();
    // Checked before the cast, so only 0 to 5 become a CameraType; other values leave the view as
    // it is.
    if (type < 0 || type > static_cast<int>(CameraType::Swipeable)) return;
    _cameraType = static_cast<CameraType>(type);
    ApplyCameraType();
}

void CameraFollow::ApplyCameraType() {
    TakeHudFromManager();
    // An aircraft without a cockpit has no inside view: stay outside rather than freeze.
    if (_cameraType == CameraType::Interior && !CockpitCamera()) _cameraType = CameraType::Normal;
    SwipeRotation* swipe = _swipeRotation.get();
    // Puts the camera child back at the rig's origin, so the view depends on the rig's pose alone
    // and nothing is left over from another view.
    auto resetChild = [this] {
        if (Transform* t = CameraTransform.get()) {
            t->setLocalPosition({});
            t->setLocalRotation({});
        }
    };
    Events* hub = Events::_Instance;
    switch (_cameraType) {
        // Both share this setup and differ only in LateUpdate, where MoveAllAxis also banks with
        // the aircraft.
        case CameraType::MoveAllAxis:
        case CameraType::Normal:
            if (swipe) swipe->setEnabled(false);
            resetChild();
            Show(crossHair.get(), true);
            SetExterior(true);
            SetInterior(false);
            break;
        case CameraType::Interior:
            if (swipe) swipe->setEnabled(false);
            Show(crossHair.get(), false);
            SetExterior(false);
            SetInterior(true);
            MyCamera::current = CockpitCamera();
            if (hub) hub->intriorSoundOn.Raise();
            yokeCanvasPlaneDistance = 0.1f;
            break;
        case CameraType::Static:
            if (swipe) swipe->setEnabled(false);
            resetChild();
            Show(crossHair.get(), false);
            SetExterior(true);
            SetInterior(false);
            if (GameObject* t = targetObj.get()) {
                // The rig is placed once, 100 units ahead, 5 up and 5 to the right. LateUpdate
                // then only turns it towards the aircraft, which flies past.
                Transform* a = t->transform();
                transform()->setPosition(a->position() + a->forward() * 100.f + a->up() * 5.f +
                                         a->right() * 5.f);
            }
            break;
        // Changes nothing here: cameras, crosshair and sound stay as the previous view left them,
        // and the block after the switch skips this type too.
        case CameraType::MoveYAxis:
            break;
        case CameraType::Swipeable:
            if (swipe) swipe->setEnabled(true);
            SetExterior(true);
            SetInterior(false);
            break;
    }
    if (_cameraType != CameraType::Interior && _cameraType != CameraType::MoveYAxis) {
        MyCamera::current = ExteriorCamera();
        if (hub) hub->intriorSoundOFF.Raise();
        yokeCanvasPlaneDistance = 0.5f;
    }
    // Must follow the switch, which is where `MyCamera::current` gets its new value.
    yokeCanvasCamera = MyCamera::current.get();
}

void CameraFollow::HideSpeedEffect() {
    Show(_speedCameraEffect.get(), false);
}

void CameraFollow::MissionCompleteCamera() {
    isMissionComplete = true;
}

void CameraFollow::AeroplaneDestroyCamera(GameObject* targetObject) {
    isAeroplaneDestroy = true;
    // Leaves the cockpit view first, so the exterior camera is on for the shot. With no object
    // passed in, the previous target stays.
    _cameraType = CameraType::MoveAllAxis;
    ApplyCameraType();
    if (targetObject) targetObj = targetObject;
    if (GameObject* t = targetObj.get())
        transform()->setPosition(t->transform()->position() + Vector3{0.f, 3.f, 0.f});
}

void CameraFollow::reSetCamera() {
    isMissionComplete = false;
    isAeroplaneDestroy = false;
}

void CameraFollow::camFreeze() {
    camfreeze = true;
}

void CameraFollow::ShakeStart(bool value) {
    if (CameraShaker* s = _cameraShake.get()) s->isCameraSHake = value;
}

void CameraFollow::setActiveMotionBlur(float time) {
    StartCoroutine(MotionBlurFor(time));
}

Coroutine CameraFollow::MotionBlurFor(float time) {
    if (MotionBlur* b = _motionBlur.get()) b->setEnabled(true);
    co_await WaitForSeconds(time);
    if (MotionBlur* b = _motionBlur.get()) b->setEnabled(false);
}

void CameraFollow::set2xSpeedEffect(float time, bool value) {
    // The streaks show for the first seconds of double speed.
    if (value) Show(_speedCameraEffect.get(), true);
    StartCoroutine(SpeedEffectFor(time, value));
}

Coroutine CameraFollow::SpeedEffectFor(float time, bool value) {
    // Only the streaks end after `time`. The flag keeps its value, so the camera stays pulled back
    // until set2xSpeedEffectOff or setIs2xEffect clears it.
    is2xEffect = value;
    co_await WaitForSeconds(time);
    HideSpeedEffect();
}

void CameraFollow::set2xSpeedEffectOff(float time, bool value) {
    StartCoroutine(SpeedEffectOffFor(time, value));
}

Coroutine CameraFollow::SpeedEffectOffFor(float time, bool value) {
    is2xEffect = false;
    is2xEffectOff = value;
    HideSpeedEffect();
    co_await WaitForSeconds(time);
    is2xEffectOff = false;
}

void CameraFollow::Intro(float dt) {
    // Each step covers a share of what is left, so the angle only approaches its target and a
    // threshold has to end the swing. From 270 towards 0 at rate 0.3 it passes 40 after about 6.4
    // seconds.
    if (yAngle > 40.f) {
        distance = Mathf::Lerp(distance, startingDistance, dt * 0.2f);
        yAngle = Mathf::Lerp(yAngle, startingYAngle, dt * 0.3f);
        return;
    }
    FadeEffect* fade = _fadeEffect.get();
    if (!fade) {
        // No fade on this screen: the swing simply ends.
        distance = startingDistance;
        yAngle = startingYAngle;
        FinishIntro();
        return;
    }
    fade->setFade();
    // The last part of the turn is skipped in one jump once the fade's phase is past 2; the HUD
    // and the clock wait for phase 3.
    if (fade->phase > 2.f) {
        distance = startingDistance;
        yAngle = startingYAngle;
    }
    if (fade->phase >= 3.f) FinishIntro();
}

// Touches no HUD: on its next run LateUpdate finds the click blocker still showing, removes it and
// brings the HUD back.
void CameraFollow::SetLevelStartEffect(bool done) {
    levelStartEffect_ = done;
    if (done && IFlightScene::current) IFlightScene::current->startClock();
}

void CameraFollow::FinishIntro() {
    if (CanvasGroup* g = hudCanvasGroup.get()) g->alpha = 1.f;
    if (StickScheme()) Show(yoke3D.get(), true);
    levelStartEffect_ = true;
    if (IFlightScene::current) IFlightScene::current->startClock();
}

void CameraFollow::LateUpdate() {
    if (Paused()) return;
    GameObject* target = targetObj.get();
    if (!target) return;
    Transform* aim = target->transform();
    Transform* rig = transform();
    const float dt = Time::deltaTime();

    if (isMissionComplete || isAeroplaneDestroy) {
        // The end shots drift slowly past the aircraft, or past what is left of it.
        rig->LookAt(aim);
        const Vector3 drift =
            isMissionComplete ? Vector3{1.f, 0.5f, -1.f} * 0.1f : Vector3{1.f, 0.1f, -1.f} * 0.02f;
        rig->setPosition(rig->position() + drift);
        // If the chase resumes after an end shot, it closes in from 10 units.
        currentDistance = 10.f;
        HideSpeedEffect();
        return;
    }

    // Runs before the cockpit view returns below, so the intro also finishes, and the clock
    // starts, when the player sits inside.
    if (!levelStartEffect_) {
        Intro(dt);
    } else if (clickBlocker && clickBlocker->activeSelf()) {
        Show(clickBlocker.get(), false);
        if (CanvasGroup* g = hudCanvasGroup.get()) g->alpha = 1.f;
        if (StickScheme()) Show(yoke3D.get(), true);
        distance = startingDistance;
        yAngle = startingYAngle;
    }

    if (_cameraType == CameraType::Interior) return;

    if (CloudScript* clouds = _cloudEffect.get()) {
        AeroplaneCustomeController* plane = _aeroplaneController.get();
        const bool above = plane && plane->Altitude() > 100.f;
        Show(clouds->gameObject(), above);
        // `above` is true only with a plane, so the pointer needs no second check.
        if (above) clouds->ChangeSpeedEffect(plane->ForwardSpeed(), plane->Altitude());
    }

    const Vector3 aimAngles = aim->eulerAngles();
    const Vector3 rigAngles = rig->eulerAngles();
    // The angle version takes the shorter way round: an aim of 350 plus an `Angle` of 20 is 370,
    // which equals 10, so crossing zero does not spin the view.
    const float pitch =
        Mathf::SmoothDampAngle(rigAngles.x, aimAngles.x + Angle, xVelocity, smooth, dt);
    const float roll =
        Mathf::SmoothDampAngle(rigAngles.z, aimAngles.z + zAngle, zVelocity, smooth, dt);
    const float heading = aimAngles.y + yAngle;

    InputController* input = _inputController.get();
    if (input && input->isRollingg) {
        // A full roll would spin the whole view; hold the horizon instead.
        height = startingHieght;
        rig->setRotation(Quaternion::Euler(0.f, heading, 0.f));
    } else {
        switch (_cameraType) {
            case CameraType::MoveAllAxis:
                rig->setRotation(Quaternion::Euler(pitch, heading, roll));
                break;
            case CameraType::Normal:
                rig->setRotation(Quaternion::Euler(pitch, heading, 0.f));
                break;
            case CameraType::MoveYAxis:
                rig->setRotation(Quaternion::Euler(0.f, heading, 0.f));
                break;
            case CameraType::Static:
                rig->LookAt(aim);
                // Returns before the position is written, which keeps the rig where
                // ApplyCameraType put it.
                return;
            case CameraType::Swipeable:
            case CameraType::Interior:
                break;
        }
    }

    // Closes a share `dt` of the gap each frame: from 2 towards 5 at 0.02 seconds gives 2.06.
    // Double speed moves the goal 2 units further back.
    currentDistance =
        Mathf::Lerp(currentDistance, is2xEffect ? startingDistance + 2.f : startingDistance, dt);
    const Vector3 back = rig->rotation() * Vector3{0.f, 0.f, -1.f};
    // `xpos` and `height` are along world axes and do not tilt with the rig; only the distance
    // follows its facing.
    offset = Vector3{xpos, height, 0.f} + back * currentDistance;
    // A frozen camera still turns with the aircraft; only its position is held.
    if (!camfreeze) rig->setPosition(aim->position() + offset);
}

}  // namespace contrail
