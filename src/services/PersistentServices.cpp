/*
 * Brings up the services that last the whole run. The native services come first, since the save
 * warning and the choice of overlay depend on them. Each object is created only if its class
 * reports none yet, so a repeated call adds no copies.
 */
#include "services/PersistentServices.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/platform/NativeServicesDesktop.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveHealth.h"
#include "services/AdShow.h"
#include "services/BKMusic.h"
#include "services/ClientIdeMessage.h"
#include "services/LanguageManager.h"
#include "services/NativeOverlay.h"

namespace contrail::services {

using namespace engine;

namespace {
constexpr const char* kDefaultChannel = R"({"showExit":true})";
}

std::string LoadChannelJson() {
    const std::string path = Application::contentPath() + "/channel.json";
    auto text = AtomicFile::ReadFile(path);
    if (!text) {
        Log::Warning("channel settings: no channel.json, using defaults");
        return kDefaultChannel;
    }
    auto doc = Json::Parse(*text, 16);
    if (!doc || !doc->isObject()) {
        Log::Warning("channel settings: channel.json is not a JSON object, using defaults");
        return kDefaultChannel;
    }
    // Hands on the parsed object written out again, not the file's own text.
    return doc->Dump();
}

NativeServices& InstallPlatformServices() {
    // Services installed earlier win, and then neither the launch options nor the channel file are
    // read.
    if (NativeServices* s = NativeServices::current()) return *s;
    DesktopServicesOptions o;
    o.headless = LaunchArgs::Has("headless");
    o.channelJson = LoadChannelJson();
    const std::string video = LaunchArgs::Get("video", "watched");
    if (video == "closed") {
        o.headlessVideoWatched = false;
    } else if (video != "watched") {
        // An unknown value only warns; the option keeps the default it was built with.
        Log::Warning("video: takes watched or closed, not '" + video + "'");
    }
    return NativeServices::Install<DesktopNativeServices>(std::move(o));
}

void CreatePersistentServices() {
    NativeServices& native = InstallPlatformServices();

    if (!LanguageManager::isLoad) GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();

    if (!ClientIdeMessage::_instance) GameObject::Create("ClientIdeMessage")->AddComponent<ClientIdeMessage>();

    if (!BKMusic::instance) {
        GameObject* go = GameObject::Create("BKMusic");
        auto* source = go->AddComponent<AudioSource>();
        // The source is set up before BKMusic is added, so the player meets it already looping and
        // not starting by itself.
        source->setPlayOnAwake(false);
        source->setLoop(true);
        go->AddComponent<BKMusic>();
    }

    // A save that fails is never silent: the player is told once each time saving stops
    // working, and at once when the save folder could not be used from the start.
    auto tell = [] {
        AdShow::AdAlert("无法保存进度：存档文件夹不可写或磁盘已满",
                        "Progress cannot be saved: the save folder is read-only or the disk is full");
    };
    // The listener outlives this function, which is fine because `tell` captures nothing. The
    // message it receives is dropped for a fixed text.
    SaveHealth::SetListener([tell](const std::string&) { tell(); });
    // The listener hears only what happens after it is set, so trouble from before that is checked
    // for here.
    if (!SaveHealth::ok() || PlayerPrefs::isReadOnly() || PlayerPrefs::isMemoryOnly()) tell();

    auto* desktop = dynamic_cast<DesktopNativeServices*>(&native);
    // The cast fails for any other kind of services, which then get no overlay.
    if (desktop && !desktop->options().headless && !NativeOverlay::_instance)
        GameObject::Create("NativeOverlay")->AddComponent<NativeOverlay>();
}

}  // namespace contrail::services
