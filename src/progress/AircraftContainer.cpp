#include "progress/AircraftContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "progress/AeroplanesContainer.h"
#include "progress/CatalogueFile.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefManager.h"
#include "progress/PlayerPrefsHelper.h"

namespace contrail {

using engine::AtomicFile;
using engine::Json;
using engine::Log;

namespace {
constexpr const char* kFileName = "/AircraftsavedData.txt";

std::vector<AircraftObjectConfig> Decode(const Json& records) {
    std::vector<AircraftObjectConfig> out;
    out.reserve(records.size());
    for (const Json& r : records.elements()) out.push_back(AircraftObjectConfig::FromJson(r));
    return out;
}

/// The daily tasks' unlock marks: any fighter, and the large cargo aircraft (the heaviest
/// cargo aircraft of the list), whichever screen unlocked it.
void NoteUnlocked(int index) {
    const auto& list = AeroplanesContainer::StaticList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    const AeroplaneObject& a = list[static_cast<size_t>(index)];
    if (a.isFighter) PlayerPrefManager::setFighterUnlock();
    if (!a.isCargo) return;
    for (const AeroplaneObject& other : list)
        if (other.isCargo && other.Weight > a.Weight) return;
    PlayerPrefManager::setBelugaUnlock();
}
}  // namespace

// Position 0 is the only unlocked default. Names count from 1, so position 4 becomes "Aircraft 5".
AircraftObjectConfig AircraftContainer::DefaultRecord(int position) {
    AircraftObjectConfig r;
    r.isLocked = position != 0;
    r.coinValue = kDefaultCoinValue;
    r.goldValue = kDefaultGoldValue;
    r.Name = "Aircraft " + std::to_string(position + 1);
    return r;
}

AircraftObjectConfig AircraftContainer::BoughtRecord(const AeroplaneObject& aircraft) {
    AircraftObjectConfig r;
    r.isLocked = false;
    r.coinValue = aircraft.Coins;
    r.goldValue = aircraft.Gold;
    r.Name = aircraft.Name;
    return r;
}

std::string AircraftContainer::Serialise(const std::vector<AircraftObjectConfig>& records) {
    Json arr = Json::MakeArray();
    arr.reserve(records.size());
    for (const auto& r : records) arr.push_back(r.ToJson());
    return catalogue::Serialise(std::move(arr));
}

catalogue::Shape AircraftContainer::FileShape(size_t minRecords, size_t maxRecords) {
    return {minRecords, maxRecords, &AircraftObjectConfig::IsValidRecord};
}

std::optional<std::vector<AircraftObjectConfig>> AircraftContainer::Parse(std::string_view text,
                                                                          size_t minRecords) {
    Json records = catalogue::ReadRecords(text, FileShape(minRecords, SIZE_MAX));
    if (!records.isArray()) return std::nullopt;
    return Decode(records);
}

std::string AircraftContainer::savedDataPath() const {
    // The built-in name serves until Begin has set the field, so the path is usable on a container
    // that has not started.
    return engine::Application::persistentDataPath() +
           (aircraftSavedData.empty() ? kFileName : aircraftSavedData);
}

void AircraftContainer::Awake() {
    Begin();
}
void AircraftContainer::OnDestroy() {
    // Only the registered container clears the pointer, so destroying a second one leaves the
    // first in place. The destructor repeats this for objects that go away without OnDestroy.
    if (instance == this) instance = nullptr;
}
AircraftContainer::~AircraftContainer() {
    if (instance == this) instance = nullptr;
}

void AircraftContainer::Begin() {
    if (started_) return;
    started_ = true;
    aircraftSavedData = kFileName;
    const std::string path = savedDataPath();
    // An install from before the save-format version starts its garage again (the old file
    // kept aside, not deleted). Such an install is recognised by its files, not by the store
    // alone: a store that is lost, emptied or unreadable also reads version 0, and must never
    // cost the player the aircraft bought.
    const bool oldInstall = PlayerPrefsHelper::getGameVersion() < MissionContainer::kSaveFormatVersion &&
                            MissionContainer::StoreIsUsable() && AtomicFile::Exists(path) &&
                            !MissionContainer::HasUpgradeCopy();
    if (oldInstall) {
        AtomicFile::MoveAside(path, "before-upgrade");
        createFile();
    } else {
        Adopt(getairplaneObjectDatafromJSON());
    }
    if (!instance) {
        instance = this;
        if (gameObject()) engine::Object::DontDestroyOnLoad(gameObject());
    }
}

void AircraftContainer::Adopt(std::vector<AircraftObjectConfig> records) {
    allAirplanesConfig = std::move(records);
    // The wrapper mirrors what was read, so the next purchase never writes back stale records.
    sv.json_data = allAirplanesConfig;
}

void AircraftContainer::createFile() {
    // Cleared first, because this can also run on a container that already holds records, and
    // appending would double the list.
    sv.json_data.clear();
    for (int p = 0; p < m_NumberOfAircrafts; ++p) sv.json_data.push_back(DefaultRecord(p));
    data = Serialise(sv.json_data);
    if (!catalogue::WriteWithBackup(savedDataPath(), data))
        Log::Error(
            "aircraft file: the default file could not be written; purchases will not be kept");
    // Memory takes the defaults even when the write failed, so the garage still has a full list
    // for this session.
    allAirplanesConfig = sv.json_data;
    obj_AircraftData.json_data = allAirplanesConfig;
}

std::vector<AircraftObjectConfig> AircraftContainer::getairplaneObjectDatafromJSON() {
    const std::string path = savedDataPath();
    const size_t needed = m_NumberOfAircrafts > 0 ? static_cast<size_t>(m_NumberOfAircrafts) : 1;
    catalogue::Loaded loaded = catalogue::Load(path, FileShape(needed, needed), {}, "aircraft file");
    switch (loaded.source) {
        case catalogue::Source::Missing:
            // Hand back the new defaults rather than nothing: a garage indexing an empty list
            // would fail.
            createFile();
            return allAirplanesConfig;
        case catalogue::Source::File:
            obj_AircraftData.json_data = Decode(loaded.records);
            return obj_AircraftData.json_data;
        default:
            break;
    }
    // Recovered. A short list keeps its purchases and gains locked default records, so a
    // garage that grew new aircraft does not lose the old ones.
    // A record that lost its shape is the aircraft's default: locked unless it is the first.
    std::vector<AircraftObjectConfig> list;
    if (loaded.records.isArray())
        for (const Json& r : loaded.records.elements())
            list.push_back(r.isNull() ? DefaultRecord(static_cast<int>(list.size()))
                                      : AircraftObjectConfig::FromJson(r));
    for (size_t p = list.size(); p < needed; ++p)
        list.push_back(DefaultRecord(static_cast<int>(p)));
    data = Serialise(list);
    catalogue::WriteWithBackup(path, data);
    obj_AircraftData.json_data = list;
    return list;
}

void AircraftContainer::refreshConfig() {
    Adopt(getairplaneObjectDatafromJSON());
}

bool AircraftContainer::deserialiseMissionsDataFormString(const std::string& text) {
    // A minimum of 0 sets no lower limit on the record count. Text that fails to parse empties the
    // shared root, while this container's own lists and the file stay as they were.
    auto parsed = Parse(text, 0);
    obj_AircraftData.json_data = parsed ? std::move(*parsed) : std::vector<AircraftObject>{};
    return parsed.has_value();
}

bool AircraftContainer::SaveData(int index, const AircraftObjectConfig& mission) {
    if (sv.json_data.empty()) sv.json_data = allAirplanesConfig;
    if (index < 0 || static_cast<size_t>(index) >= sv.json_data.size()) {
        Log::Warning("aircraft file: no record at index " + std::to_string(index) + " (there are " +
                     std::to_string(sv.json_data.size()) + "); nothing saved");
        return false;
    }
    const bool unlocks = sv.json_data[static_cast<size_t>(index)].isLocked && !mission.isLocked;
    sv.json_data[static_cast<size_t>(index)] = mission;
    if (unlocks) NoteUnlocked(index);
    data = Serialise(sv.json_data);
    const bool written = catalogue::WriteWithBackup(savedDataPath(), data);
    // What was just written is what a read-back gives; on a failed write the purchase still
    // holds for this session.
    allAirplanesConfig = sv.json_data;
    obj_AircraftData.json_data = allAirplanesConfig;
    return written;
}

}  // namespace contrail
