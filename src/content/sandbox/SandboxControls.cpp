/*
 * Feeds the keyboard into the control axes for a player, or publishes an autopilot's flight to the
 * run report. CircuitReport publishes "flying" on each update until the pilot's onStopped callback
 * publishes the final figures and asks the run to stop.
 */
#include "content/sandbox/SandboxControls.h"

#include <algorithm>
#include <string>

#include "content/autopilot/Autopilot.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "flightscene/Events.h"

namespace contrail {

using namespace engine;

void SandboxKeyboard::Update() {
    // Bank and pitch are rebuilt from zero each frame, so releasing the keys centres the stick and
    // opposite keys cancel out.
    float h = 0.f, p = 0.f;
    if (Input::GetKey("left")) h -= 1.f;
    if (Input::GetKey("right")) h += 1.f;
    if (Input::GetKey("up")) p += 1.f;  // stick forward: nose down
    if (Input::GetKey("down")) p -= 1.f;
    Input::SetAxis("Horizontal", h);
    Input::SetAxis("Pitch", p);
    // The throttle lives in the axis itself and keeps its setting between key presses; at 0.5 per
    // second, idle to full takes two seconds.
    float throttle = Input::GetAxis("Throttle");
    if (Input::GetKey("w")) throttle += Time::deltaTime() * 0.5f;
    if (Input::GetKey("s")) throttle -= Time::deltaTime() * 0.5f;
    Input::SetAxis("Throttle", Mathf::Clamp01(throttle));
    if (Input::GetKeyDown("b")) {
        brake_ = !brake_;
        if (Events::_Instance) Events::_Instance->_breakDelegate.Raise(brake_);
    }
}

void CircuitReport::Start() {
    if (auto* pilot = GetComponent<Autopilot>()) {
        pilot->onStopped = [this] {
            // Set first, so that a later Update cannot overwrite the final result with "flying".
            finished_ = true;
            Publish(true);
            RunReport::RequestStop();
        };
    }
}

void CircuitReport::Update() {
    if (!finished_) Publish(false);
}

void CircuitReport::Publish(bool done) {
    auto* pilot = GetComponent<Autopilot>();
    if (!pilot) return;
    RunReport::Set("result", done ? "landed" : "flying");
    RunReport::Set("landings", std::to_string(pilot->landings));
    RunReport::Set("max_alt", pilot->maxAltitude, 1);
    // The steeper side counts: 25 left and 30 right report 30.
    RunReport::Set("max_bank", std::max(pilot->maxBankLeft, pilot->maxBankRight), 1);
    RunReport::Set("bank_left", pilot->maxBankLeft, 1);
    RunReport::Set("bank_right", pilot->maxBankRight, 1);
}

void AttachSandboxCamera(GameObject& cameraObject) {
    auto* cam = cameraObject.AddComponent<Camera>();
    cam->farClipPlane = 20000.f;
    cam->fieldOfView = 60.f;
}

}  // namespace contrail
