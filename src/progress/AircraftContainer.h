#pragma once
// The aircraft save file "/AircraftsavedData.txt": which aircraft the player owns, one record
// per aircraft of the list, by position. Lives for the whole run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "progress/AircraftObjectConfig.h"
#include "progress/CatalogueFile.h"

namespace contrail {

struct AeroplaneObject;

class AircraftContainer : public engine::Behaviour {
public:
    static inline AircraftContainer* instance = nullptr;
    static constexpr int kDefaultAircraftCount = 17;
    static constexpr int kDefaultCoinValue = 1000;
    static constexpr int kDefaultGoldValue = 10;

    int m_NumberOfAircrafts = kDefaultAircraftCount;  // records in a new file
    std::string aircraftSavedData;                    // "/AircraftsavedData.txt"
    std::vector<AircraftObjectConfig> allAirplanesConfig;
    std::string data;  // the JSON text last written
    AircraftSaveWrapper sv;
    static inline AircraftRoot obj_AircraftData;

    /// Replaces the record at `index` and rewrites the file. An index outside the file is
    /// refused with a log line. False when the file could not be written (kept in memory).
    bool SaveData(int index, const AircraftObjectConfig& mission);
    /// A fresh read of the file. A missing file is created with the defaults, which are
    /// returned; a damaged one is recovered.
    std::vector<AircraftObjectConfig> getairplaneObjectDatafromJSON();
    void refreshConfig();
    /// Writes the default file (aircraft 0 unlocked, every other locked) and reads it back.
    void createFile();
    bool deserialiseMissionsDataFormString(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    ~AircraftContainer() override;
    /// The start step, for callers without a scene.
    void Begin();

    std::string savedDataPath() const;

    static AircraftObjectConfig DefaultRecord(int position);
    /// The record of a bought aircraft: unlocked, with its prices and name from the list.
    static AircraftObjectConfig BoughtRecord(const AeroplaneObject& aircraft);
    static std::string Serialise(const std::vector<AircraftObjectConfig>& records);
    static std::optional<std::vector<AircraftObjectConfig>> Parse(std::string_view text,
                                                                  size_t minRecords);
    static catalogue::Shape FileShape(size_t minRecords, size_t maxRecords);

private:
    void Adopt(std::vector<AircraftObjectConfig> records);
    bool started_ = false;
};

}  // namespace contrail
