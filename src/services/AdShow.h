#pragma once
// The game's requests to the native services, one call per occasion: ad placements, toasts,
// rewarded videos, quit and logout, channel settings, pictures and operation events.
#include <functional>
#include <string>
#include <string_view>

#include "services/ClientIdeSystem.h"

namespace engine {
class Object;
}

namespace contrail {

struct AdShow {
    /// The current language's text of a pair; sends nothing.
    static std::string AdFanYi(std::string_view ch, std::string_view en);
    /// A toast in the current language.
    static void AdAlert(std::string_view ch, std::string_view en);

    // Ad placements ("ADShowNative" with the placement's code).
    static void AdCom();          // "101": a pop-up opens
    static void AdLoad();         // "102": a scene load starts
    static void AdLoadEnd();      // "144": a scene load ends
    static void AdWin();          // "103": the mission-complete screen (test form)
    static void AdLost();         // "104": the mission-failed screen (test form)
    static void AdLevelChoose();  // "105"
    static void AdHome();         // "106"
    static void AdInGame();       // "108": in-flight buttons
    /// The pause screen: the pop-up placement, then the interstitial.
    static void AdPause();

    static void AdQuit();       // "ADShowQuit": the native quit dialog
    static void AdLogout();     // "onLogout"
    static void AdYscl();       // "YinSiZhengCe": the privacy policy
    static void AdMore();       // "ADShowMoreExciting"
    static void AdSideBar();    // "onShowSideCardView"
    static void AdvibShort();   // "onVibrateShort"
    static void AdIcon();       // "showIconNavtive" at "0_100"

    /// "onReqOperate" with 1 (menu after its tutorial), 2 (flight scene 1 s old), 3 (mission
    /// complete) or 4 (mission failed).
    static void AdOperate(int n);

    /// A rewarded video with one of the game's tags ("claim", "Coins", "coin", "diamonds",
    /// "unlock", "sign", "Draws", "Brawns", "GirdDraw", "unlockSkin"). `done` hears whether it
    /// was watched to the end; pay only on true. A newer request replaces a pending one, whose
    /// callback is then never called. With an owner, `done` is skipped once it is destroyed.
    static void AdVideo(std::string_view tag, VideoCallback done, const engine::Object* owner = nullptr);
    /// The channel settings ("onChannelInfo").
    static void AdChannel(ChannelCallback done, const engine::Object* owner = nullptr);
    /// A picture from the native side ("CustomizeImg"): 1 start, 2 loading, 3 menu background.
    static void AdImage(int which, PictureCallback done, const engine::Object* owner = nullptr);
    /// Quitting as the channel wants it: with its own exit panel, `showOwnExit` runs; without,
    /// the native quit dialog is asked for.
    static void AdQuitFrom(std::function<void()> showOwnExit, const engine::Object* owner = nullptr);
};

}  // namespace contrail
