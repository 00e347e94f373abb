#pragma once
// A list of listeners that widgets call when something happens (a click, a new value).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Handle = uint64_t;

    /// Adds a listener; the handle removes it again.
    Handle AddListener(Listener fn) {
        Handle h = ++next_;
        listeners_.push_back({h, std::move(fn)});
        return h;
    }
    void RemoveListener(Handle h) {
        std::erase_if(listeners_, [h](const Entry& e) { return e.handle == h; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Calls every listener in the order added. A listener may add or remove listeners (or
    /// destroy the widget that owns this event): we call a snapshot.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        Handle handle;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Handle next_ = 0;
};

}  // namespace engine
