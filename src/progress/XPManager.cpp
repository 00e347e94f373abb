/*
 * Publishes the component as the shared instance in Awake and fills its experience table in Start;
 * until FillLevels runs, Levels holds zeros.
 */
#include "progress/XPManager.h"

#include "progress/RewardProgression.h"

namespace contrail {

void XPManager::FillLevels() {
    FillProgression(Levels, a, kFirstLevel, baseValueA, commonDifference);
}

void XPManager::Awake() {
    instance = this;
}
void XPManager::Start() {
    FillLevels();
}
void XPManager::OnDestroy() {
    // The check keeps an older component's removal from clearing a newer instance.
    if (instance == this) instance = nullptr;
}
XPManager::~XPManager() {
    if (instance == this) instance = nullptr;
}

}  // namespace contrail
