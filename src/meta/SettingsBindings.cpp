/*
 * Lets the player give an action a new key and keeps the choice in a JSON file. Listen marks one
 * action as waiting, Update takes the next bindable key that goes down, and Rebind merges it into
 * the file's "keys" section, after which Refresh redraws the rows from LoadBindings. The waiting
 * row and the frame its wait ended are shared through file-level variables, so that other screens
 * can ask AnyListening before they act on a key.
 */
#include "meta/SettingsBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/ui/UI.h"
#include "panels/UiKit.h"

namespace contrail {

using namespace engine;

namespace {

constexpr std::string_view kEscape = "escape";

// The row waiting for a key (at most one on screen), and the frame the last wait ended.
engine::Ref<SettingsBindings> g_listener;
long long g_stoppedFrame = -1;

// Gives an object in every case, so callers can edit the result at once: a file that yields no
// text counts as empty, and one that is not a JSON object is moved aside first.
Json ReadUserDocument() {
    const std::string path = SettingsBindings::UserFile();
    auto text = AtomicFile::ReadFile(path, kMaxBindingsFileBytes);
    if (!text) return Json::MakeObject();
    auto doc = Json::Parse(*text);
    if (doc && doc->isObject()) return *doc;
    // The flight ignores a broken file; keep it for the player rather than write over it.
    if (auto aside = AtomicFile::MoveAside(path, "broken"))
        Log::Warning("bindings: " + path + " was not valid; kept as " + *aside);
    return Json::MakeObject();
}

bool WriteUserDocument(const Json& doc) {
    const std::string path = SettingsBindings::UserFile();
    // With nothing left to store the file goes away, as after ResetKeys on a file that held only
    // "keys".
    if (doc.isObject() && doc.empty()) return AtomicFile::Remove(path);
    if (!AtomicFile::WriteAtomic(path, doc.DumpPretty(2) + "\n")) {
        Log::Warning("bindings: could not write " + path);
        return false;
    }
    return true;
}

std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> out;
    if (list.isArray())
        for (const Json& e : list.elements())
            if (e.isString()) out.push_back(e.str());
    return out;
}

Json ListOf(const std::vector<std::string>& names) {
    Json a = Json::MakeArray();
    for (const auto& n : names) a.push_back(Json(n));
    return a;
}

}  // namespace

// Built once, on first use. The order matters when two keys go down in the same frame, since
// Update takes the first match. Escape is left out because it cancels the wait.
const std::vector<std::string>& SettingsBindings::BindableKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (char c = 'a'; c <= 'z'; ++c) k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
        for (const char* n : {"space", "return", "tab", "backspace", "left", "right", "up", "down",
                              "left shift", "right shift", "left ctrl", "right ctrl", "page up",
                              "page down", "home", "end", "[", "]", "-", "=", ",", ".", "/"})
            k.emplace_back(n);
        // F11 belongs to the full-screen switch.
        for (int f = 1; f <= 12; ++f)
            if (f != 11) k.push_back("f" + std::to_string(f));
        return k;
    }();
    return keys;
}

std::string SettingsBindings::UserFile() { return Application::persistentDataPath() + "/bindings.json"; }

bool SettingsBindings::Rebind(DesktopAction action, const std::string& key) {
    if (key.empty() || key == kEscape) return false;
    const DesktopBindings now = LoadBindings();
    std::vector<std::string> keys = now[action].keys;
    // Removing the key first avoids a duplicate: with "left", "a" and the new key "a", the list
    // becomes "left" and then just "a". With the new key "q" it becomes "q", "a", so only the
    // first key that is not Escape is replaced.
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    auto first = std::find_if(keys.begin(), keys.end(), [](const std::string& k) { return k != kEscape; });
    if (first != keys.end())
        *first = key;
    else
        keys.push_back(key);
    // Escape stays first where it was: the pause action always answers it.
    std::stable_partition(keys.begin(), keys.end(), [](const std::string& k) { return k == kEscape; });

    Json doc = ReadUserDocument();
    Json section = doc["keys"].isObject() ? doc["keys"] : Json::MakeObject();
    const std::string name(ActionName(action));
    // Other actions the file names give the key up too; those it does not name lose it as
    // the file is read.
    Json rebuilt = Json::MakeObject();
    // The section is rebuilt rather than edited, so entries that are not strings drop out. An
    // action that loses its last key keeps an empty list.
    for (const auto& [other, list] : section.items()) {
        if (other == name) continue;
        std::vector<std::string> names = Names(list);
        names.erase(std::remove(names.begin(), names.end(), key), names.end());
        rebuilt.set(other, ListOf(names));
    }
    rebuilt.set(name, ListOf(keys));
    doc.set("keys", rebuilt);
    return WriteUserDocument(doc);
}

bool SettingsBindings::ResetKeys() {
    // No file means no player's keys, which counts as success.
    if (!AtomicFile::Exists(UserFile())) return true;
    Json doc = ReadUserDocument();
    doc.erase("keys");
    return WriteUserDocument(doc);
}

std::string SettingsBindings::KeysText(const Binding& b) {
    std::string out;
    for (const auto& k : b.keys) {
        std::string up = k;
        std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        out += (out.empty() ? "" : " / ") + up;
    }
    return out.empty() ? "—" : out;
}

bool SettingsBindings::AnyListening() {
    // The frame check covers screens that update after the row has taken its key: the wait is over
    // by then, but the key still reads as pressed for that frame.
    return (g_listener && g_listener->listening()) || g_stoppedFrame == Time::frameCount();
}

void SettingsBindings::Stop() {
    // Stamped before the flag is cleared, and only when a wait really ends, so the Stop in
    // OnEnable does not block the keys for a frame.
    if (listening_) g_stoppedFrame = Time::frameCount();
    listening_ = false;
    if (g_listener.get() == this) g_listener = nullptr;
}

void SettingsBindings::OnEnable() {
    Stop();
    Refresh();
}

void SettingsBindings::OnDisable() { Stop(); }

void SettingsBindings::Refresh() {
    const DesktopBindings b = LoadBindings();
    for (Row& r : rows)
        if (r.keys) r.keys->text = KeysText(b[r.action]);
    if (hint)
        hint->text = ui::Tr("点击一行，再按下新的按键", "Click a row, then press its new key");
}

void SettingsBindings::Listen(DesktopAction action) {
    action_ = action;
    listening_ = true;
    // The key or click that chose the row is not its new key.
    listenFrame_ = Time::frameCount();
    // Set along with listening_, as AnyListening needs both; Stop clears it only if it still
    // points to this object.
    g_listener = this;
    for (Row& r : rows)
        if (r.action == action && r.keys) r.keys->text = ui::Tr("请按键…", "PRESS A KEY…");
    if (hint) hint->text = ui::Tr("按 Esc 取消", "Escape cancels");
}

void SettingsBindings::ResetAll() {
    Stop();
    ResetKeys();
    Refresh();
}

void SettingsBindings::Update() {
    // A wait begun on frame 100 reads its first key on frame 101.
    if (!listening_ || listenFrame_ == Time::frameCount()) return;
    if (Input::GetKeyDown(kEscape)) {
        Stop();
        Refresh();
        return;
    }
    for (const std::string& k : BindableKeys()) {
        if (!Input::GetKeyDown(k)) continue;
        // The wait ends before the file is written, so a failed save does not leave the row
        // listening.
        Stop();
        // Rebind stands first so that it runs even without a hint label. On failure Refresh goes
        // before the message, because Refresh writes the hint too.
        if (!Rebind(action_, k) && hint) {
            Refresh();
            hint->text = ui::Tr("无法保存按键设置", "The keys could not be saved");
            return;
        }
        Refresh();
        return;
    }
}

}  // namespace contrail
