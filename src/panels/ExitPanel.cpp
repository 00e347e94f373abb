/*
 * Answers the quit question by handing over to AdShow, leaving the panel open.
 */
#include "panels/ExitPanel.h"

#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

void ExitPanel::Confirm() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    AdShow::AdQuit();
}

}  // namespace contrail
