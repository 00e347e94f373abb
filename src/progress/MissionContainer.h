#pragma once
// The mission catalogue: 31 records (thirty missions in five grades and free flight) in memory
// and in "/savedData.txt" in the player's data folder. Lives for the whole run. Screens read
// allMissionsConfig and hand changed records to SaveData; nothing else touches the file.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "progress/CatalogueFile.h"
#include "progress/MissionsObjectConfig.h"

namespace contrail {

class MissionContainer : public engine::Behaviour {
public:
    static inline MissionContainer* instance = nullptr;
    static constexpr int kRecordCount = 31;
    static constexpr float kSaveFormatVersion = 10.f;

    std::string filePath;     // "/savedData.txt"
    std::string oldFilePath;  // "/oldsavedData.txt"
    std::vector<MissionsObjectConfig> allMissionsConfig;
    std::vector<MissionsObjectConfig> oldConfig;      // working list of the upgrade step
    std::vector<MissionsObjectConfig> updatedConfig;  // the list the upgrade step hands over
    std::string data;                                 // the JSON text last written
    MissionsSaveWrapper sv;
    static inline MissionsRoot obj_MissionData;

    // The main menu's mission list, which the rewarded unlock walks: its number of entries
    // (30 when nobody says, one per mission before free flight) and a redraw of one entry.
    std::function<int()> missionListEntries;
    std::function<void(int position)> onListEntryUnlocked;

    /// Replaces the record at `index` and rewrites the file. An index outside the catalogue is
    /// refused with a log line. False when the record could not be written to disk (it is kept
    /// in memory).
    bool SaveData(int index, const MissionsObjectConfig& mission);
    /// Replaces several records and rewrites the file once: a settlement's record and the
    /// unlocked next one land together. Refuses the lot when an index is outside.
    bool SaveRecords(const std::vector<std::pair<int, MissionsObjectConfig>>& changes);
    /// Rewrites the file from the catalogue in memory.
    bool WriteCatalogue();
    /// Like SaveData, for the upgrade step's copy "/oldsavedData.txt"; leaves the catalogue alone.
    bool OldSaveData(int index, const MissionsObjectConfig& mission);
    /// Rewarded unlock: opens every list entry from `min` on, stores their number as "Index"
    /// and "Mission Lock Index", and saves each opened record.
    void UnlockAllMissions(int min);
    void UnlockAllMissions() {}
    /// A fresh read of the file (created with the defaults when missing, recovered when damaged).
    std::vector<MissionsObjectConfig> getmissionObjectDatafromJSON();
    /// Parses a catalogue text into obj_MissionData; false (and an empty list) when it is not one.
    bool deserialiseMissionsDataFormString(const std::string& text);
    /// The upgrade step: copies the catalogue into "/oldsavedData.txt" and writes "Game
    /// Version" 10.
    std::vector<MissionsObjectConfig> UpdateOldConfig();

    // Scene hooks: Awake is the start step, OnEnable the upgrade check that follows it.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    ~MissionContainer() override;

    /// The start step itself, for callers without a scene: a second container stops here.
    void Begin();
    /// The upgrade check itself: runs UpdateOldConfig when "Game Version" is below 10.
    void RunUpgradeCheck();

    std::string savedDataPath() const;
    /// False when the store runs in memory or read-only: what it says (a version of 0) is then
    /// no sign of an old install.
    static bool StoreIsUsable();
    /// Whether the upgrade step's copy "/oldsavedData.txt" (or its backup) is in the data
    /// folder: every install that went through the upgrade has one.
    static bool HasUpgradeCopy();
    static catalogue::Shape FileShape(size_t minRecords);
    std::string oldSavedDataPath() const;

    static std::vector<MissionsObjectConfig> DefaultCatalogue();
    static std::string Serialise(const std::vector<MissionsObjectConfig>& records);
    /// Records of a catalogue text; nothing when it does not parse, lacks "json_data" or has
    /// fewer than `minRecords` records.
    static std::optional<std::vector<MissionsObjectConfig>> Parse(std::string_view text,
                                                                  size_t minRecords = kRecordCount);

private:
    void CreateDefaultFile();
    bool started_ = false;
};

}  // namespace contrail
