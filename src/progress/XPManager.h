#pragma once
// Experience paid for the first completion of each mission, by catalogue index.
#include <vector>

#include "engine/core/Behaviour.h"

namespace contrail {

class XPManager : public engine::Behaviour {
public:
    static inline XPManager* instance = nullptr;

    static constexpr int kMissionRecords = 31;
    static constexpr int kFirstLevel = 100;  // XP of the training mission

    // Mission 1 pays 100, Mission 2 150, Mission 3 215, ... Mission 30 7640 and the free-flight
    // record 8125: three missions reach Lv.2, and the thirty-one first completions together
    // (93775) just pass the 89900 of Lv.9.
    std::vector<int> Levels = std::vector<int>(kMissionRecords, 0);
    int baseValueA = 50;
    int commonDifference = 15;
    std::vector<int> a = std::vector<int>(kMissionRecords, 0);

    /// Fills Levels by the progression; Start runs it, tests may call it directly.
    void FillLevels();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~XPManager() override;
};

}  // namespace contrail
