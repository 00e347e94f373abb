/*
 * Keeps the mission catalogue in memory and mirrors it to a JSON file, with a second copy that
 * recovery can fall back on. Begin claims the static instance and loads the list, creating or
 * repairing the file on the way; RunUpgradeCheck does nothing before that and makes the second
 * copy while the stored version is below 10. Later changes go into allMissionsConfig first, and
 * WriteCatalogue then writes the whole list. It consults the preference store beforehand, because
 * a win's coins and stars live in different places.
 */
#include "progress/MissionContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/CatalogueFile.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using engine::Json;
using engine::Log;

namespace {

constexpr const char* kFileName = "/savedData.txt";
constexpr const char* kOldFileName = "/oldsavedData.txt";

// Rows are filled by position, so the field order here must match the initialisers below.
// DefaultCatalogue adds the name and the unlocked flag.
struct DefaultRow {
    int grade;
    bool spl, stunt, water, passenger, cargo, fighter;
};

// Catalogue order: Mission 1 to Mission 30, then free flight.
constexpr DefaultRow kDefaults[MissionContainer::kRecordCount] = {
    {1, true, false, false, false, false, false}, {1, true, true, false, false, false, false},
    {1, true, true, false, false, false, false},  {1, true, true, false, false, false, false},
    {1, false, false, true, false, false, false}, {1, false, false, true, false, false, false},
    {2, false, false, false, true, false, false}, {2, false, false, false, true, false, false},
    {2, true, false, false, false, false, false}, {2, false, false, true, false, false, false},
    {2, false, false, false, false, false, true}, {2, false, false, false, false, false, true},
    {3, false, false, false, false, false, true}, {3, false, false, false, false, false, true},
    {3, false, false, false, false, true, false}, {3, false, false, false, false, true, false},
    {3, false, false, false, true, false, false}, {3, false, false, false, false, false, true},
    {4, false, true, false, false, false, false}, {4, true, true, false, false, false, false},
    {4, false, false, false, false, true, false}, {4, false, false, false, false, false, true},
    {4, false, false, false, true, false, false}, {4, false, false, false, false, false, true},
    {5, false, false, false, false, true, false}, {5, true, true, false, false, false, true},
    {5, false, false, false, false, false, true}, {5, false, false, false, false, false, true},
    {5, false, true, false, false, false, false}, {5, false, false, false, false, false, true},
    {0, true, true, false, true, true, true},
};

// Makes no checks of its own: callers pass arrays already found whole. A salvaged array, which may
// hold nulls, is decoded in getmissionObjectDatafromJSON instead.
std::vector<MissionsObjectConfig> Decode(const Json& records) {
    std::vector<MissionsObjectConfig> out;
    out.reserve(records.size());
    for (const Json& r : records.elements()) out.push_back(MissionsObjectConfig::FromJson(r));
    return out;
}

}  // namespace

std::vector<MissionsObjectConfig> MissionContainer::DefaultCatalogue() {
    std::vector<MissionsObjectConfig> list;
    list.reserve(kRecordCount);
    for (int i = 0; i < kRecordCount; ++i) {
        const DefaultRow& row = kDefaults[i];
        MissionsObjectConfig m;
        // Default records start open, so a gap that the repair fills from them does not lock the
        // player out of a mission.
        m.isUnlocked = true;
        // Indices 0 to 29 become Mission 1 to Mission 30; at index 30 the test is 31 < 31, which
        // gives the free flight name.
        m.Name = i + 1 < kRecordCount ? "Mission " + std::to_string(i + 1) : "Free Missions";
        m.m_SinglePistonLand = row.spl;
        m.m_Stunt = row.stunt;
        m.m_SinglePistonWater = row.water;
        m.m_Passenger = row.passenger;
        m.m_Cargo = row.cargo;
        m.m_Fighter = row.fighter;
        m.grade = row.grade;
        list.push_back(std::move(m));
    }
    return list;
}

std::string MissionContainer::Serialise(const std::vector<MissionsObjectConfig>& records) {
    Json arr = Json::MakeArray();
    arr.reserve(records.size());
    for (const auto& r : records) arr.push_back(r.ToJson());
    return catalogue::Serialise(std::move(arr));
}

// The upper limit is 31 whatever minimum is asked for, so records past the 31st are dropped on
// reading.
catalogue::Shape MissionContainer::FileShape(size_t minRecords) {
    return {minRecords, static_cast<size_t>(kRecordCount), &MissionsObjectConfig::IsValidRecord};
}

std::optional<std::vector<MissionsObjectConfig>> MissionContainer::Parse(std::string_view text,
                                                                         size_t minRecords) {
    Json records = catalogue::ReadRecords(text, FileShape(minRecords));
    if (!records.isArray()) return std::nullopt;
    return Decode(records);
}

std::string MissionContainer::savedDataPath() const {
    // The path members are empty until Begin sets them; the standard name stands in, so the path
    // is usable before that.
    return engine::Application::persistentDataPath() + (filePath.empty() ? kFileName : filePath);
}
std::string MissionContainer::oldSavedDataPath() const {
    return engine::Application::persistentDataPath() +
           (oldFilePath.empty() ? kOldFileName : oldFilePath);
}

void MissionContainer::Awake() {
    Begin();
}
void MissionContainer::OnEnable() {
    RunUpgradeCheck();
}
void MissionContainer::OnDestroy() {
    // The comparison keeps a second container from clearing the first one's pointer when it goes
    // away. The destructor repeats the step for a container destroyed without this hook.
    if (instance == this) instance = nullptr;
}
MissionContainer::~MissionContainer() {
    if (instance == this) instance = nullptr;
}

void MissionContainer::Begin() {
    if (instance && instance != this) return;
    // A caller may run Begin itself and the scene may call Awake afterwards. A second load would
    // replace records changed in memory since the first.
    if (started_) return;
    started_ = true;
    filePath = kFileName;
    oldFilePath = kOldFileName;
    instance = this;
    if (gameObject()) engine::Object::DontDestroyOnLoad(gameObject());
    // A missing file comes back from its copies first; only a first start gets the defaults.
    allMissionsConfig = getmissionObjectDatafromJSON();
}

bool MissionContainer::StoreIsUsable() {
    return !engine::PlayerPrefs::isMemoryOnly() && !engine::PlayerPrefs::isReadOnly();
}

// Being static, this uses the standard file name and not an instance's oldFilePath. The backup
// counts as well, since it can outlive the copy it belongs to.
bool MissionContainer::HasUpgradeCopy() {
    const std::string old = engine::Application::persistentDataPath() + kOldFileName;
    return engine::AtomicFile::Exists(old) || engine::AtomicFile::Exists(catalogue::BackupPath(old));
}

void MissionContainer::RunUpgradeCheck() {
    if (instance != this) return;
    if (PlayerPrefsHelper::getGameVersion() >= kSaveFormatVersion) return;
    // A store that cannot be read says nothing about the save format: leave the files alone.
    if (!StoreIsUsable()) {
        Log::Warning("mission catalogue: the store cannot be used, so the save format is unknown; "
                     "the catalogues are left as they are");
        return;
    }
    UpdateOldConfig();
}

void MissionContainer::CreateDefaultFile() {
    sv.json_data = DefaultCatalogue();
    data = Serialise(sv.json_data);
    if (!catalogue::WriteWithBackup(savedDataPath(), data))
        Log::Error(
            "mission catalogue: the default catalogue could not be written; progress will not be "
            "kept");
    // Also done after a failed write, so that screens have 31 records to show and a later save can
    // try the file again.
    allMissionsConfig = sv.json_data;
}

// Gives back the list and leaves it to the caller to put it into allMissionsConfig; only the
// missing-file branch sets that itself, through CreateDefaultFile. The static obj_MissionData
// receives the same records on each path.
std::vector<MissionsObjectConfig> MissionContainer::getmissionObjectDatafromJSON() {
    const std::string path = savedDataPath();
    // Asking for all 31 records makes a shorter file count as damaged. The upgrade step's copy is
    // the fallback tried after the backup.
    catalogue::Loaded loaded =
        catalogue::Load(path, FileShape(kRecordCount), {oldSavedDataPath()}, "mission catalogue");
    switch (loaded.source) {
        case catalogue::Source::Missing:
            CreateDefaultFile();
            obj_MissionData.json_data = allMissionsConfig;
            return allMissionsConfig;
        case catalogue::Source::File:
            obj_MissionData.json_data = Decode(loaded.records);
            return obj_MissionData.json_data;
        default:
            break;
    }
    // Recovered: rebuild a whole catalogue and put it back on disk at once.
    const auto defaults = DefaultCatalogue();
    std::vector<MissionsObjectConfig> list;
    // The size of the list is the position being filled, so a null takes the default of its own
    // place: a salvaged A, null, C becomes A, default Mission 2, C. The loop below then adds
    // defaults 3 to 30. Without an array, all 31 come from the defaults.
    if (loaded.records.isArray())
        for (const Json& r : loaded.records.elements())
            list.push_back(r.isNull() ? defaults[list.size()] : MissionsObjectConfig::FromJson(r));
    for (size_t i = list.size(); i < defaults.size(); ++i) list.push_back(defaults[i]);
    data = Serialise(list);
    catalogue::WriteWithBackup(path, data);
    obj_MissionData.json_data = list;
    return list;
}

bool MissionContainer::deserialiseMissionsDataFormString(const std::string& text) {
    // A minimum of 0 accepts a short or even empty array, so an empty list can go with true; only
    // the return value tells failure. Moving the records out leaves the optional holding a value,
    // which keeps the return below correct.
    auto parsed = Parse(text, 0);
    obj_MissionData.json_data = parsed ? std::move(*parsed) : std::vector<MissionsObject>{};
    return parsed.has_value();
}

bool MissionContainer::SaveData(int index, const MissionsObjectConfig& mission) {
    if (index < 0 || static_cast<size_t>(index) >= allMissionsConfig.size()) {
        Log::Warning("mission catalogue: no record at index " + std::to_string(index) +
                     " (there are " + std::to_string(allMissionsConfig.size()) +
                     "); nothing saved");
        return false;
    }
    // Memory changes before the write and stays changed if it fails, so the next write that
    // succeeds carries this record too.
    allMissionsConfig[static_cast<size_t>(index)] = mission;
    return WriteCatalogue();
}

bool MissionContainer::SaveRecords(const std::vector<std::pair<int, MissionsObjectConfig>>& changes) {
    // All indices are checked before any record changes, so a bad one cannot leave half a
    // settlement in memory. If an index comes twice, the later record wins.
    for (const auto& [index, record] : changes) {
        if (index < 0 || static_cast<size_t>(index) >= allMissionsConfig.size()) {
            Log::Warning("mission catalogue: no record at index " + std::to_string(index) +
                         "; nothing saved");
            return false;
        }
    }
    for (const auto& [index, record] : changes) allMissionsConfig[static_cast<size_t>(index)] = record;
    return WriteCatalogue();
}

// The store is saved only when a settlement is pending and changes are unsaved. If that works, the
// catalogue follows it to disk; if not, the file stays as it was and the records wait in memory
// for a later call.
bool MissionContainer::WriteCatalogue() {
    // The catalogue in memory may hold a won mission whose coins the store has not committed
    // yet (it refused them). Its stars must not reach the disk before its coins do, or a game
    // stopped now would keep the stars and lose the coins for good.
    if (!engine::PlayerPrefs::GetString(keys::PendingSettlement).empty() &&
        engine::PlayerPrefs::hasUnsavedChanges() && !engine::PlayerPrefs::Save()) {
        Log::Warning("mission catalogue: not written while the store holds back a win's coins");
        return false;
    }
    // The wrapper always mirrors the catalogue, so a write never brings back a stale record.
    sv.json_data = allMissionsConfig;
    data = Serialise(sv.json_data);
    return catalogue::WriteWithBackup(savedDataPath(), data);
}

bool MissionContainer::OldSaveData(int index, const MissionsObjectConfig& mission) {
    // The first call starts from the current catalogue. Later calls build on the same list, so
    // earlier edits to the copy are kept and newer catalogue changes do not enter it until
    // UpdateOldConfig replaces it.
    if (oldConfig.empty()) oldConfig = allMissionsConfig;
    if (index < 0 || static_cast<size_t>(index) >= oldConfig.size()) {
        Log::Warning("mission catalogue: no record at index " + std::to_string(index) +
                     " of the old copy; nothing saved");
        return false;
    }
    oldConfig[static_cast<size_t>(index)] = mission;
    return catalogue::WriteWithBackup(oldSavedDataPath(), Serialise(oldConfig));
}

std::vector<MissionsObjectConfig> MissionContainer::UpdateOldConfig() {
    // Read from disk, so records changed only in memory give way to the file's when
    // allMissionsConfig is set below.
    std::vector<MissionsObjectConfig> parsed = getmissionObjectDatafromJSON();
    // The old copy is replaced in one atomic write of the whole list: the same end state as
    // writing it record by record, without a moment at which no copy exists.
    oldConfig = parsed;
    if (!catalogue::WriteWithBackup(oldSavedDataPath(), Serialise(oldConfig)))
        Log::Error("mission catalogue: could not write the old copy");
    // Raised only after the copy has been attempted: a stop before this point leaves the old
    // version in the store, and the next start runs the whole step again.
    PlayerPrefsHelper::setGameVersion(kSaveFormatVersion);
    // Flushed now: a version that slipped back below 10 after a crash would rebuild the
    // aircraft file on the next start and lose the purchases made meanwhile.
    engine::PlayerPrefs::Save();
    updatedConfig = oldConfig;
    allMissionsConfig = updatedConfig;
    sv.json_data = allMissionsConfig;
    return parsed;
}

void MissionContainer::UnlockAllMissions(int min) {
    const int catalogueSize = static_cast<int>(allMissionsConfig.size());
    // Without a menu list, 31 records give 30, which leaves out free flight at index 30. The clamp
    // keeps a longer list from indexing past the catalogue.
    int n = missionListEntries ? missionListEntries() : catalogueSize - 1;
    n = std::clamp(n, 0, catalogueSize);
    const int first = std::max(min, 0);
    // With min 28 and n 30 this opens 28 and 29 and stores 30 in both marks. With min at or past n
    // the body does not run, so the marks keep their values.
    for (int p = first; p < n; ++p) {
        allMissionsConfig[static_cast<size_t>(p)].isUnlocked = true;
        if (onListEntryUnlocked) onListEntryUnlocked(p);
        PlayerPrefsHelper::setMissionLockIndex(n);
        PlayerPrefsHelper::setIndex(n);
    }
    // Saving waits until every flag is set. Each SaveData writes the whole catalogue, so even the
    // first write that succeeds holds all the opened missions.
    for (int p = first; p < n; ++p) {
        MissionsObjectConfig copy = allMissionsConfig[static_cast<size_t>(p)];
        copy.isUnlocked = true;
        SaveData(p, copy);
    }
    // The player paid for this unlock with a video; keep the progress mark even if the app dies.
    if (first < n) engine::PlayerPrefs::Save();
}

}  // namespace contrail
