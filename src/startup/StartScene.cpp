/*
 * Sets the time scale back to 1, then has the UIManager show the StartPanel.
 */
#include "startup/StartScene.h"

#include "engine/core/Time.h"
#include "panels/StartPanel.h"
#include "panels/UIManager.h"

namespace contrail {

using namespace engine;

void StartScene::Start() {
    Time::setTimeScale(1.f);
    UIManager::Instance().ShowPanel<StartPanel>();
}

}  // namespace contrail
