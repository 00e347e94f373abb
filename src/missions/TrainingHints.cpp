/*
 * Turns a hint, a device and a language into one line of card text. HintText first picks the hint,
 * then the wording for the device, and lets Pick choose between the Chinese and the English
 * sentence. The desktop flag is tested before the joystick flag, so the stick makes a difference
 * on a phone and nowhere else. Key names are spliced in from the HintDevice, which keeps the text
 * in step with whatever bindings the caller put there. Nothing is stored between calls.
 */
#include "missions/TrainingHints.h"

namespace contrail {

namespace {

// Both sentences are already built when this is called, so it merely selects one; the Chinese text
// comes first in the argument list.
std::string Pick(bool chinese, const std::string& ch, const std::string& en) { return chinese ? ch : en; }

}  // namespace

std::string HintText(TrainingHint hint, const HintDevice& d, bool zh) {
    const bool desk = d.desktop;
    // Brackets set the key name off from the sentence: "Down / S" becomes "[Down / S]".
    const auto key = [](const std::string& k) { return "[" + k + "]"; };
    switch (hint) {
        case TrainingHint::ThrottleUp:
            return desk ? Pick(zh, "按住 " + key(d.throttleUp) + " 把油门推到顶（或拖动右侧的油门杆）",
                               "Hold " + key(d.throttleUp) + " to push the throttle all the way up (or drag the lever on the right)")
                        : Pick(zh, "把右侧的油门杆推到顶", "Push the throttle lever on the right all the way up");
        case TrainingHint::TakeOff:
            // Three wordings: keys at a desktop, the stick or tilting on a phone. The two tilt
            // hints branch the same way, while the throttle, gear and brake hints use one phone
            // wording for both control schemes.
            if (desk)
                return Pick(zh, "按住 " + key(d.pitchUp) + " 拉起机头起飞", "Hold " + key(d.pitchUp) + " to lift the nose and take off");
            return d.joystick ? Pick(zh, "把摇杆向下拉，拉起机头起飞", "Pull the stick down to lift the nose and take off")
                              : Pick(zh, "把手机向你倾斜，拉起机头起飞", "Tilt the phone towards you to lift the nose and take off");
        case TrainingHint::GearUp:
            return desk ? Pick(zh, "按 " + key(d.gear) + " 收起起落架", "Press " + key(d.gear) + " to raise the gear")
                        : Pick(zh, "点击“起落架”收起起落架", "Tap GEAR to raise the gear");
        case TrainingHint::TiltLeft:
            if (desk)
                return Pick(zh, "按住 " + key(d.bankLeft) + " 向左压坡度，直到倾斜超过45度",
                            "Hold " + key(d.bankLeft) + " to bank left, past 45 degrees");
            return d.joystick ? Pick(zh, "把摇杆向左推，向左转弯", "Push the stick left to bank left")
                              : Pick(zh, "把手机向左倾斜，向左转弯", "Tilt the phone left to bank left");
        case TrainingHint::TiltRight:
            if (desk)
                return Pick(zh, "现在按住 " + key(d.bankRight) + " 向右压坡度，直到倾斜超过45度",
                            "Now hold " + key(d.bankRight) + " to bank right, past 45 degrees");
            return d.joystick ? Pick(zh, "把摇杆向右推，向右转弯", "Now push the stick right to bank right")
                              : Pick(zh, "把手机向右倾斜，向右转弯", "Now tilt the phone right to bank right");
        // Like the path and speed hints below, this one names no control, so the device is not
        // consulted.
        case TrainingHint::GoodJob:
            return Pick(zh, "干得好！", "Good job!");
        case TrainingHint::Speed2x:
            return desk ? Pick(zh, "按 " + key(d.speed2x) + " 开启双倍速度", "Press " + key(d.speed2x) + " for double speed")
                        : Pick(zh, "点击“双倍速度”飞得更快", "Tap 2X SPEED to fly twice as fast");
        case TrainingHint::GearDown:
            return desk ? Pick(zh, "按 " + key(d.gear) + " 放下起落架", "Press " + key(d.gear) + " to lower the gear")
                        : Pick(zh, "点击“起落架”放下起落架", "Tap GEAR to lower the gear");
        case TrainingHint::FollowPath:
            return Pick(zh, "对准跑道，慢慢下降", "Line up with the runway and come down gently");
        case TrainingHint::Speed:
            return Pick(zh, "保持低速，轻轻落在跑道上", "Keep the speed low and touch down softly on the runway");
        case TrainingHint::ThrottleDown:
            return desk ? Pick(zh, "按住 " + key(d.throttleDown) + " 收油门", "Hold " + key(d.throttleDown) + " to pull the throttle back")
                        : Pick(zh, "把油门杆拉到底", "Pull the throttle lever all the way down");
        case TrainingHint::Brake:
            return desk ? Pick(zh, "按 " + key(d.brake) + " 刹车", "Press " + key(d.brake) + " to brake")
                        : Pick(zh, "点击“刹车”停下飞机", "Tap BRAKE to stop the plane");
        case TrainingHint::Tap:
            return desk ? Pick(zh, "点击鼠标继续", "Click to continue") : Pick(zh, "点击屏幕继续", "Tap to continue");
    }
    // Reached only by a value outside the enumerators, since each of them returns above; the text
    // is then empty.
    return {};
}

}  // namespace contrail
