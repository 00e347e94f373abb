#pragma once
// The flight instructor of the training: a small state machine that writes its lines one letter
// at a time while the game runs at a tenth of its speed, and moves on when the player taps. The
// training script (Mission1Copy) tells it when a lesson is done; a crash during the landing
// part sends it to its "start again" line.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "flight/GetTouch.h"

namespace engine {
class Text;
}

namespace contrail {

class FadeEffect;
class Mission1Copy;
class MissionScript;

class InstructorGamePlay : public engine::Behaviour, public ITutorialTap {
public:
    static InstructorGamePlay* instance;

    int currentStatus = 0;
    engine::Ref<engine::GameObject> intructionObject;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::GameObject> informationObject;
    engine::Ref<engine::Text> _descriptionInfoText;
    engine::Ref<engine::GameObject> speedObject;
    engine::Ref<engine::Text> _descriptionSpeedText;
    engine::Ref<engine::GameObject> ThrottelUpTutorial, breakOn, joystickOn, accelrometerOn;
    engine::Ref<engine::GameObject> ControleChoisePrompt, CalibrationPrompt;
    engine::Ref<engine::Transform> landingTransform;
    engine::Ref<FadeEffect> _fadeEffect;
    engine::Ref<engine::GameObject> resetButton;
    bool isStartTutorial = false;
    bool isSetAeroplaneOnLandingPostion = false;
    bool isWriting = false;
    bool isBreakOn = false;

    /// The step's text, after `time` seconds of game time.
    void ShowTutorial(float time);
    /// Leaves the current step after `time` seconds.
    void Next(float time);
    /// A single tap on the flight's touch panel.
    void OnPointerClick();
    void ControleSelect(int no);
    void ControleChoise(int no);
    void CalibrationChoise();
    /// Stops a pending ShowTutorial (the landing lesson restarted after a crash).
    void StopPendingTutorial();
    /// The shown text of the instructor panel is complete (a player could read it all).
    bool textComplete() const { return !isWriting; }
    /// Any of the instructor's panels is up, waiting for a tap.
    bool waitingForTap() const;

    // ITutorialTap.
    bool isMainMenuTutorial() const override { return false; }
    void OnTutorialTap() override { OnPointerClick(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The instructor's line of `step` in the player's language (empty where a step says
    /// nothing).
    static std::string StepText(int step);

private:
    engine::Coroutine ShowRoutine(float time);
    engine::Coroutine NextRoutine(float time);
    engine::Coroutine Typewriter(std::string target);
    void Show();
    void Leave();
    void Write(const std::string& text);
    void Slow();
    void StartLandingPlacement();
    void HideHud();
    /// The training's script on the same object: the lessons reach the HUD through its verbs.
    MissionScript* Lesson() const;
    void OnBreak(bool on) { isBreakOn = on; }

    engine::CoroutineId showRoutine_ = 0;
    engine::CoroutineId writer_ = 0;
    bool startShown_ = false;
    bool hudHidden_ = false;
};

}  // namespace contrail
