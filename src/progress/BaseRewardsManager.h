#pragma once
// Base coin reward of each mission, by catalogue index.
#include <vector>

#include "engine/core/Behaviour.h"

namespace contrail {

class BaseRewardsManager : public engine::Behaviour {
public:
    static inline BaseRewardsManager* instance = nullptr;

    static constexpr int kMissionRecords = 31;

    // Grade 1 pays 300 to 650 coins, grade 2 750 to 1400, grade 3 1560 to 2510, grade 4 2730
    // to 3980 and grade 5 4260 to 5810 (the free-flight record 6150), before the star bonuses
    // of 500 per grade.
    std::vector<int> Levels = std::vector<int>(kMissionRecords, 0);
    int baseValueA = 50;
    int commonDifference = 10;
    std::vector<int> a = std::vector<int>(kMissionRecords, 0);
    int m_aNull = 300;

    void FillLevels();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~BaseRewardsManager() override;
};

}  // namespace contrail
