/*
 * Builds up a mission when its object is enabled and tears it down again on disable.
 * OnEnableParent finds the flight manager through the mission list, registers this script in the
 * static running_, fills the texts, spawns the aircraft, hands its controller to the manager and
 * then starts it in the air or on the ground. AircraftLost and the clean-up steps compare running_
 * with this, so a script that is not registered cannot end or unregister another one's mission.
 * Failure leaves its mark in isMissionFailed, whichever way it comes.
 */
#include "flightscene/MissionSpecs.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "flight/AeroplaneCustomeController.h"
#include "flight/InputController.h"
#include "progress/Catalogues.h"
#include "events/Events.h"
#include "flightscene/FlightSceneLinks.h"
#include "services/FlightServices.h"
#include "flightscene/GamePlayManager.h"
#include "flightscene/Hud.h"
#include "flightscene/MissionFailedManager.h"
#include "flightscene/Missions.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "progress/PlayerPrefsHelper.h"
#include "flight/FlightAxes.h"

namespace contrail {

using namespace engine;

MissionSpecs* MissionSpecs::running_ = nullptr;

MissionSpecs::~MissionSpecs() {
    // Cleared only while it still points here: another mission may have registered itself since,
    // and its entry must survive.
    if (running_ == this) running_ = nullptr;
}

MissionSpecs* MissionSpecs::Running() { return running_; }

void MissionSpecs::AircraftLost(GameObject*, bool) {
    // Only the flag is set; unlike MissionFailed, this does not call MissionFailedManager.
    if (running_ == this) isMissionFailed = true;
}

void MissionSpecs::ObjectiveLines(int missionNo, const std::string& o1, const std::string& o2,
                                  const std::string& o3, std::string out[3]) {
    // Numbers 0 and 1 ignore the three texts passed in. For mission 5 with o1 "Climb", out[0]
    // becomes "1 - Climb".
    if (missionNo == 0) {
        out[0] = out[1] = out[2] = "";
    } else if (missionNo == 1) {
        out[0] = "1 - Learn to Take Off";
        out[1] = "2 - Learn to Handle the Aircraft";
        out[2] = "3 - Learn to Land the Aircraft";
    } else {
        out[0] = "1 - " + o1;
        out[1] = "2 - " + o2;
        out[2] = "3 - " + o3;
    }
}

void MissionSpecs::OnEnableParent() {
    Input::SetAxis(axes::Throttle, 0.f);

    // The list above this object is preferred, the static instance is the fallback. If neither is
    // there, or the list has no flight manager, the method returns before registering, so
    // Running() does not hand out this script and no aircraft is spawned.
    _missions = GetComponentInParent<Missions>();
    if (!_missions) _missions = Missions::instance;
    if (!_missions) return;
    m_GamePlayManager = _missions->m_GamePlayManager;
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (!gpm) return;
    running_ = this;

    const bool zh = flightservices::IsChinese();
    hud::SetText(gpm->descriptionText, zh ? fullDescription_ch : fullDescription);
    hud::SetText(gpm->infoText, zh ? missionDescription_ch : missionDescription);
    hud::SetText(gpm->missionName, PlayerPrefsHelper::getCurrentMissionName());

    // Without a start point the aircraft appears at the mission object's own place and heading.
    Vector3 pos = startPosition ? startPosition->position() : transform()->position();
    Quaternion rot = startPosition ? startPosition->rotation() : transform()->rotation();
    if (!gpm->_aeroplaneObject.empty() && Prefabs::Exists(gpm->_aeroplaneObject))
        m_aeroplane = Instantiate(gpm->_aeroplaneObject, pos, rot);
    if (m_aeroplane) {
        _controller = m_aeroplane->GetComponentInChildren<AeroplaneCustomeController>(true);
        _inputController = m_aeroplane->GetComponentInChildren<InputController>(true);
    }
    // The controller can be null here, when no aircraft was spawned or it carries none.
    gpm->setAeroplaneController(_controller);

    StartCoroutine(ObjectivesRoutine());
    gpm->infoButton();

    objectivePointer = FindObjectsOfType<IObjectivePointer>();
    for (IObjectivePointer* p : objectivePointer) p->setShowHealth(showHealth);

    // The branches run after the spawn because both work on the controller found above.
    if (isInAir) {
        setInAir();
    } else {
        Input::SetAxis(axes::Throttle, 0.f);
        if (_controller) _controller->isInAir = false;
    }
    if (_inputController) _inputController->isSwippable = isSwipeable;

    // Free flight (0) and the training mission (1) skip the briefing, so briefingPending keeps its
    // earlier value for them.
    if (PlayerPrefsHelper::getCurrentMission() > 1) {
        // Engine hushed under the briefing until the player accepts it.
        flightservices::PromptSoundOpen();
        if (Events::_Instance) Events::_Instance->aeroplaneSoundOFF.Raise();
        flightservices::SetMasterVolume(0.3f);
        gpm->briefingPending = true;
    }
}

Coroutine MissionSpecs::ObjectivesRoutine() {
    const int missionNo = PlayerPrefsHelper::getCurrentMission();
    catalogue::MissionView record;
    // Catalogue records count from 0, so mission 5 reads record 4. Missions 0 and 1 keep the empty
    // record; the defaults put into it below have no effect, as ObjectiveLines ignores its texts
    // for those numbers.
    if (missionNo > 1) record = catalogue::Mission(missionNo - 1);
    const bool zh = flightservices::IsChinese();
    // Each text is replaced on its own: a record that lacks only the second keeps its first and
    // third.
    for (int i = 0; i < 3; ++i)
        if (record.objectiveTexts[static_cast<size_t>(i)].empty())
            record.objectiveTexts[static_cast<size_t>(i)] = zh ? objectiveDefaults_ch[i] : objectiveDefaults[i];
    std::string lines[3];
    ObjectiveLines(missionNo, record.objectiveTexts[0], record.objectiveTexts[1],
                   record.objectiveTexts[2], lines);
    if (GamePlayManager* gpm = m_GamePlayManager.get()) {
        hud::SetText(gpm->objective1, lines[0]);
        hud::SetText(gpm->objective2, lines[1]);
        hud::SetText(gpm->objective3, lines[2]);
    }
    co_await WaitForSecondsRealtime(m_WaitTime);
}

void MissionSpecs::setInAir() {
    GamePlayManager* gpm = m_GamePlayManager.get();
    if (gpm && gpm->_cameraFollowScript) gpm->_cameraFollowScript->SetLevelStartEffect(true);
    if (_controller) _controller->isInAir = true;
    // The gear button is switched off only for an aircraft whose input controller reports isGear.
    if (_inputController && _inputController->isGear && gpm) hud::SetToggle(gpm->GearButton, false);
    Input::SetAxis(axes::Throttle, 1.f);
    if (_controller && m_aeroplane) {
        // The controller's own body is preferred; if it holds none, the one on the aircraft's root
        // object is used.
        Rigidbody* rb = _controller->m_Rigidbody ? _controller->m_Rigidbody
                                                 : m_aeroplane->GetComponent<Rigidbody>();
        // Gives the aircraft flying speed along its nose at once: a nose pointing to (0, 0, 1)
        // gives a velocity of (0, 0, 14). Without it the aircraft would begin its flight from
        // rest.
        if (rb) rb->setVelocity(m_aeroplane->transform()->forward() * 14.f);
        for (WheelCollider* w : _controller->m_WheelColliders)
            if (w) w->setMotorTorque(_controller->WheelTorque);
    }
}

void MissionSpecs::MissionFailed() {
    // The general failure stores its texts in the two display members; the overload below leaves
    // those alone and passes its texts on instead.
    MissionFailTextDisplay = flightservices::FanYi("就差一点点了 再试一次吧", "Just a little,try again");
    MissionFailHeaderDisplay = flightservices::FanYi("任务失败", "Mission Failed");
    if (MissionFailedManager::_instance)
        MissionFailedManager::_instance->MissionFailed("", m_aeroplane.get());
    isMissionFailed = true;
}

void MissionSpecs::MissionFailed(const std::string& missionFailedText,
                                 const std::string& missionFailedHeader) {
    if (MissionFailedManager::_instance) {
        MissionFailedManager::_instance->MissionFailed("", m_aeroplane.get());
        // Follows the MissionFailed call so that the specific reason and header are applied after
        // the general failure has been raised.
        MissionFailedManager::_instance->CheckFailType(missionFailedText, missionFailedHeader);
    }
    isMissionFailed = true;
}

void MissionSpecs::OnDisableParent() {
    // If another mission registered before this one was disabled, its registration stays. The
    // aircraft goes in any case, since this script spawned it and the next enable creates a new
    // one.
    if (running_ == this) running_ = nullptr;
    if (m_aeroplane) Object::Destroy(m_aeroplane.get());
}

}  // namespace contrail
