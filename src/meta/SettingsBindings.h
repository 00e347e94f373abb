#pragma once
// The desktop key bindings in the settings page: every action with its keys, and a click on a
// row waits for the next key to become that action's first key. The player's choices go into
// "bindings.json" in the save folder, the file the flight reads its keys from.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "flight/Bindings.h"

namespace engine {
class Text;
}

namespace contrail {

class SettingsBindings : public engine::Behaviour {
public:
    struct Row {
        DesktopAction action;
        engine::Ref<engine::Text> keys;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Text> hint;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Waits for the key that becomes `action`'s first key; Escape gives up.
    void Listen(DesktopAction action);
    bool listening() const { return listening_; }
    /// True while a row waits for its key, and on the frame its key came: that key is the
    /// row's, and the screen around must not act on it too.
    static bool AnyListening();
    /// The player's keys back to the game's own.
    void ResetAll();
    /// Redraws every row from the bindings in force.
    void Refresh();

    /// The keys a rebind can take, by the input's names.
    static const std::vector<std::string>& BindableKeys();
    /// The player's bindings file.
    static std::string UserFile();
    /// Makes `key` the first key of `action` in the player's file (Escape, the way out of
    /// every screen, stays on the pause action), taking it from every other action.
    /// False when the file could not be written.
    static bool Rebind(DesktopAction action, const std::string& key);
    /// Drops the player's keys from the file, keeping the rest of it.
    static bool ResetKeys();
    /// How a row names its keys ("LEFT / A").
    static std::string KeysText(const Binding& b);

private:
    void Stop();
    bool listening_ = false;
    long long listenFrame_ = -1;
    DesktopAction action_ = DesktopAction::BankLeft;
};

}  // namespace contrail
