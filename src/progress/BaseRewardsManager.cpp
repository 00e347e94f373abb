/*
 * Fills the mission reward table through FillProgression; Awake only publishes the instance, so
 * Levels holds zeros until Start or a direct FillLevels call.
 */
#include "progress/BaseRewardsManager.h"

#include "progress/RewardProgression.h"

namespace contrail {

void BaseRewardsManager::FillLevels() {
    FillProgression(Levels, a, m_aNull, baseValueA, commonDifference);
}

void BaseRewardsManager::Awake() {
    instance = this;
}
void BaseRewardsManager::Start() {
    FillLevels();
}
void BaseRewardsManager::OnDestroy() {
    // Another manager may have taken the pointer since, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}
BaseRewardsManager::~BaseRewardsManager() {
    if (instance == this) instance = nullptr;
}

}  // namespace contrail
