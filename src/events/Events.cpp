#include "events/Events.h"

namespace contrail {

Events* Events::_Instance = nullptr;

// Registering in the constructor rather than in Awake means the hub is reachable the moment
// the scene builder adds it, before any later component of the scene wakes up or starts.
Events::Events() {
    _Instance = this;
}

Events::~Events() {
    if (_Instance == this) _Instance = nullptr;
}

void Events::OnDestroy() {
    if (_Instance == this) _Instance = nullptr;
}

}  // namespace contrail
