/*
 * Start only queues the request; Invoke sends it a second later.
 */
#include "flightscene/GameScene.h"

#include "services/FlightServices.h"

namespace contrail {

void GameScene::Start() {
    Invoke([] { flightservices::OperateRequest("2"); }, 1.f);
}

}  // namespace contrail
