#include "progress/ProgressStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/AeroplanesContainer.h"
#include "progress/AircraftContainer.h"
#include "progress/MissionContainer.h"
#include "progress/SettlementJournal.h"

namespace contrail::progress {

bool RunStartupChecks() {
    if (MissionContainer::instance && AircraftContainer::instance) return true;
    if (!engine::Engine::current()) {
        engine::Log::Error("progress: the catalogues need a running engine");
        return false;
    }
    engine::GameObject* holder = engine::GameObject::Create("ProgressContainers");
    if (!holder) return false;
    // Built switched off so that the aircraft count is in place before the start-up steps run,
    // and switched on once: the components start in the order they were added.
    holder->SetActive(false);
    if (!AircraftContainer::instance) {
        auto* aircraft = holder->AddComponent<AircraftContainer>();
        const auto& list = AeroplanesContainer::StaticList();
        if (!list.empty()) aircraft->m_NumberOfAircrafts = static_cast<int>(list.size());
    }
    if (!MissionContainer::instance) holder->AddComponent<MissionContainer>();
    holder->SetActive(true);
    // A win cut short before its records reached the catalogue is finished first, before
    // anything reads the records.
    if (MissionContainer::instance) settlement::FinishPending();
    // Writes that wait for the store's own flush reach the disk when the game closes.
    engine::Engine::current()->AddShutdownHook([] { settlement::SaveAtShutdown(); });
    return MissionContainer::instance && AircraftContainer::instance;
}

}  // namespace contrail::progress
