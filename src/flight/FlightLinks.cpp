/*
 * Holds the shared flight scene pointer, null until something sets it.
 */
#include "flight/FlightLinks.h"

namespace contrail {

IFlightScene* IFlightScene::current = nullptr;

}  // namespace contrail
