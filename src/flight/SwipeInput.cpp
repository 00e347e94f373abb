/*
 * Turns touches into left and right swipe events on the shared event hub. Each Update passes the
 * frame's touches to Track, which keeps the start point and a one-second countdown between frames
 * and returns a direction when a finger lifts. Pointer callbacks set touchAreaPressed, and Track
 * needs it set when the touch begins.
 */
#include "flight/SwipeInput.h"

#include <cmath>

#include "engine/core/Time.h"
#include "events/Events.h"

namespace contrail {

using namespace engine;

void SwipeInput::Start() {
    dragDistance = static_cast<int>(Input::screenHeight() * 0.15f);
}

SwipeInput::Result SwipeInput::Track(const std::vector<Touch>& touches, int screenHeight,
                                     float dt) {
    // Worked out again from the height passed in, so a resize counts at once: a height of 1080
    // gives 162 pixels.
    dragDistance = static_cast<int>(screenHeight * 0.15f);
    Result result = Result::None;
    if (touches.size() == 1) {
        const Touch& t = touches.front();
        switch (t.phase) {
            case TouchPhase::Began:
                if (touchAreaPressed) {
                    startPoint = t.position;
                    endPoint = t.position;
                    timer = 1.f;
                }
                break;
            case TouchPhase::Moved:
                endPoint = t.position;
                break;
            case TouchPhase::Ended:
                endPoint = t.position;
                if (timer > 0.f) {
                    const float dx = endPoint.x - startPoint.x;
                    const float dy = endPoint.y - startPoint.y;
                    const float d = static_cast<float>(dragDistance);
                    // Sideways travel has to beat both the limit and the vertical travel: with a
                    // limit of 162, dx 200 and dy -120 swipe right, while dx 170 and dy 180 do
                    // nothing.
                    if ((std::fabs(dx) > d || std::fabs(dy) > d) && std::fabs(dx) > std::fabs(dy)) {
                        result = endPoint.x > startPoint.x ? Result::Right : Result::Left;
                        timer = -1.f;
                    }
                }
                break;
            default:
                break;
        }
    }
    // A recognised swipe parks the timer at -1, which stops the countdown.
    if (timer > -1.f) timer -= dt;
    return result;
}

void SwipeInput::Update() {
    Events* hub = Events::_Instance;
    if (Input::GetKeyDown("k") && hub) hub->_leftSwipe.Raise();
    if (Input::GetKeyDown("l") && hub) hub->_rightSwipe.Raise();
    // Runs even without a hub, so the tracking state stays current.
    Result r = Track(Input::touches(), Input::screenHeight(), Time::deltaTime());
    if (!hub) return;
    if (r == Result::Left) hub->_leftSwipe.Raise();
    if (r == Result::Right) hub->_rightSwipe.Raise();
}

}  // namespace contrail
