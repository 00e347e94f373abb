#pragma once
// The platform services of a run, set up once by the game's boot code.
#include <string>

namespace engine {
class NativeServices;
}

namespace contrail::services {

/// The native services every request goes to, installing the platform's own when none is
/// installed yet: on a desktop the stand-in with toasts and a video panel, and in headless runs
/// the same without panels, whose rewarded videos answer by themselves (launch option "video":
/// "watched", the default, or "closed"). Tests install a scripted one before anything asks.
engine::NativeServices& InstallPlatformServices();

/// Creates, once, the objects kept for the whole run: the language manager (first, so that
/// everything after it speaks the right language), the native answer receiver, the music
/// player and, on a desktop with a window, the overlay that shows toasts and videos. Objects
/// that already exist are left alone; a second copy would destroy itself anyway.
void CreatePersistentServices();

/// The channel settings the desktop answers with: data/channel.json when it holds a JSON
/// object, else a default that keeps the game's own exit panel.
std::string LoadChannelJson();

}  // namespace contrail::services
