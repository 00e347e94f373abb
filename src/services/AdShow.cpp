/*
 * Turns game occasions into native commands sent through ClientIdeSystem::Control. Plain
 * placements and events are sent and forgotten, while the calls taking `done` leave a callback
 * there that runs when the native side answers. AdQuitFrom builds on that: it first asks for the
 * channel settings and decides how to quit only once they arrive.
 */
#include "services/AdShow.h"

#include "services/LanguageManager.h"

namespace contrail {

namespace {
// With `test` set the command goes out as "TestADShowNative"; the placement code itself stays
// unchanged.
void Placement(const char* code, bool test = false) { ClientIdeSystem::Control("ADShowNative", code, test); }
}  // namespace

// Returns its own string, so the result does not depend on the views passed in.
std::string AdShow::AdFanYi(std::string_view ch, std::string_view en) {
    return std::string(LanguageManager::IsChinese() ? ch : en);
}

void AdShow::AdAlert(std::string_view ch, std::string_view en) {
    ClientIdeSystem::Control("ADShowAlert", AdFanYi(ch, en));
}

void AdShow::AdCom() { Placement("101"); }
void AdShow::AdLoad() { Placement("102"); }
void AdShow::AdLoadEnd() { Placement("144"); }
void AdShow::AdWin() { Placement("103", true); }
void AdShow::AdLost() { Placement("104", true); }
void AdShow::AdLevelChoose() { Placement("105"); }
void AdShow::AdHome() { Placement("106"); }
void AdShow::AdInGame() { Placement("108"); }

// Sends two commands in order: "ADShowNative" with "101", then "TestADInterstitial" with an empty
// parameter.
void AdShow::AdPause() {
    AdCom();
    ClientIdeSystem::Control("ADInterstitial", "", true);
}

void AdShow::AdQuit() { ClientIdeSystem::Control("ADShowQuit"); }
void AdShow::AdLogout() { ClientIdeSystem::Control("onLogout"); }
void AdShow::AdYscl() { ClientIdeSystem::Control("YinSiZhengCe"); }
void AdShow::AdMore() { ClientIdeSystem::Control("ADShowMoreExciting"); }
void AdShow::AdSideBar() { ClientIdeSystem::Control("onShowSideCardView"); }
void AdShow::AdvibShort() { ClientIdeSystem::Control("onVibrateShort"); }
void AdShow::AdIcon() { ClientIdeSystem::Control("showIconNavtive", "0_100"); }

void AdShow::AdOperate(int n) { ClientIdeSystem::Control("onReqOperate", n); }

void AdShow::AdVideo(std::string_view tag, VideoCallback done, const engine::Object* owner) {
    ClientIdeSystem::Control("ADShowVideo", tag, true, std::move(done), owner);
}

void AdShow::AdChannel(ChannelCallback done, const engine::Object* owner) {
    ClientIdeSystem::Control("onChannelInfo", "", false, std::move(done), owner);
}

// The number travels as text and is the key for the answer: `which` 2 is sent as "2" and matched
// by an answer starting "2_Zov_".
void AdShow::AdImage(int which, PictureCallback done, const engine::Object* owner) {
    ClientIdeSystem::Control("CustomizeImg", std::to_string(which), false, std::move(done), owner);
}

void AdShow::AdQuitFrom(std::function<void()> showOwnExit, const engine::Object* owner) {
    AdChannel(
        [showOwnExit = std::move(showOwnExit)](const ChannelObj& c) {
            // An empty `showOwnExit` also ends in the native dialog, as calling an empty
            // std::function would throw.
            if (c.showExit && showOwnExit)
                showOwnExit();
            else
                AdQuit();
        },
        owner);
}

}  // namespace contrail
