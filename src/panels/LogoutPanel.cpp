#include "panels/LogoutPanel.h"

#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

void LogoutPanel::Confirm() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    AdShow::AdLogout();
    // The native side answers with its own screens (or, on a desktop, with nothing at all):
    // the question has been answered either way.
    HideSelf();
}

}  // namespace contrail
