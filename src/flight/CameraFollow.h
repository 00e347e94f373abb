#pragma once
// The chase camera of the flight. It sits on a rig whose child carries the exterior camera;
// the aircraft's cockpit camera is the other view. Six view types, an intro swing that ends in
// a screen fade, a pull-back in double-speed mode, the damage shake, and slow drifting shots
// once the mission is won or the aircraft is lost.
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "flight/FlightLinks.h"
#include "flight/FlightLinks.h"

namespace engine {
class Camera;
class CanvasGroup;
class MotionBlur;
class Transform;
}  // namespace engine

namespace contrail {

class AeroplaneCustomeController;
class InputController;
class FadeEffect;
class CloudScript;
class CameraShaker;
class SwipeRotation;

enum class CameraType {
    MoveAllAxis = 0,
    Normal = 1,
    Interior = 2,
    Static = 3,
    MoveYAxis = 4,
    Swipeable = 5
};

class CameraFollow : public engine::Behaviour, public ICameraRig, public ICameraEffects {
public:
    engine::Ref<engine::Transform> CameraTransform;
    engine::Ref<engine::MotionBlur> _motionBlur;
    CameraType _cameraType = CameraType::Normal;

    float smooth = 0.3f;
    float distance = 5.f;
    float height = 1.f;
    float Angle = 20.f;
    float yAngle = 0.f;
    float zAngle = 0.f;
    float xpos = 0.f;
    float minimumDistance = 2.f;
    float currentDistance = 0.f;
    float startingDistance = 0.f;
    float startingYAngle = 0.f;
    float startingHieght = 0.f;
    float xVelocity = 0.f;
    float zVelocity = 0.f;
    bool camfreeze = false;
    bool is2xEffect = false;
    bool is2xEffectOff = false;
    engine::Vector3 offset{};
    bool isMissionComplete = false;
    bool isAeroplaneDestroy = false;

    engine::Ref<FadeEffect> _fadeEffect;
    /// The streaks of double speed: the scene shows them, this rig only ever hides them.
    engine::Ref<engine::GameObject> _speedCameraEffect;
    engine::Ref<CloudScript> _cloudEffect;
    engine::Ref<CameraShaker> _cameraShake;
    engine::Ref<SwipeRotation> _swipeRotation;

    // The player's aircraft, handed over by the flight manager.
    engine::Ref<engine::GameObject> targetObj;
    engine::Ref<AeroplaneCustomeController> _aeroplaneController;
    engine::Ref<InputController> _inputController;
    engine::Ref<engine::GameObject> InteriorCamera;
    float maxEnginePower = 0.f;

    // The HUD around the view. When left empty they are taken from the flight manager.
    engine::Ref<engine::GameObject> clickBlocker;
    engine::Ref<engine::CanvasGroup> hudCanvasGroup;
    engine::Ref<engine::GameObject> yoke3D;
    engine::Ref<engine::GameObject> crossHair;
    /// The 3D yoke's canvas: the camera it is drawn for and its distance in front of it.
    engine::Ref<engine::Camera> yokeCanvasCamera;
    float yokeCanvasPlaneDistance = 0.5f;
    /// Gun and missile view volumes: switched on only for armed aircraft.
    engine::Ref<engine::GameObject> weaponViews;

    bool isLevelStartEffect() const { return levelStartEffect_; }
    void setIsLevelStartEffect(bool done) { levelStartEffect_ = done; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// A camera button: the native in-flight placement, then the view.
    void CameraButtonClick(int type) override;
    /// Applies `_cameraType` to cameras, crosshair, swipe look and cockpit sound.
    void ApplyCameraType();
    void AeroplaneDestroyCamera(engine::GameObject* targetObject) override;
    void MissionCompleteCamera() override;
    void reSetCamera();
    void camFreeze();
    void ShakeStart(bool value);

    // Timed effects.
    void setActiveMotionBlur(float time) override;
    void set2xSpeedEffect(float time, bool value) override;
    void set2xSpeedEffectOff(float time, bool value) override;
    void setIs2xEffect(bool value) override { is2xEffect = value; }
    void setIs2xEffectOff(bool value) override { is2xEffectOff = value; }

    // The flight manager's side.
    void SetFraming(float distance, float height, bool isFighter, float angle,
                    float minDistance) override;
    void SetAircraft(engine::GameObject* target, engine::GameObject* interiorCamera,
                     AeroplaneCustomeController* controller, InputController* input,
                     float maxEnginePower) override;
    /// Skipping the swing (an air start) ends it: the mission clocks may run.
    void SetLevelStartEffect(bool done) override;

    /// The exterior and cockpit cameras (either may be missing).
    engine::Camera* ExteriorCamera() const;
    engine::Camera* CockpitCamera() const;
    bool started() const { return started_; }

private:
    void Intro(float dt);
    void FinishIntro();
    void TakeHudFromManager();
    void HideSpeedEffect();
    void SetExterior(bool on);
    void SetInterior(bool on);
    bool Paused() const;
    static bool StickScheme();
    engine::Coroutine MotionBlurFor(float time);
    engine::Coroutine SpeedEffectFor(float time, bool value);
    engine::Coroutine SpeedEffectOffFor(float time, bool value);

    bool levelStartEffect_ = false;
    bool started_ = false;
};

}  // namespace contrail
