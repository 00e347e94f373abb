/*
 * Converts one aircraft record to and from a JSON object with four fields; both directions must
 * use the same key names, because files already saved are read back through them.
 */
#include "progress/AircraftObjectConfig.h"

namespace contrail {

using engine::Json;

Json AircraftObjectConfig::ToJson() const {
    Json o = Json::MakeObject();
    o.reserve(4);
    o.append("isLocked", isLocked);
    o.append("coinValue", coinValue);
    o.append("goldValue", goldValue);
    o.append("Name", Name);
    return o;
}

AircraftObjectConfig AircraftObjectConfig::FromJson(const Json& r) {
    AircraftObjectConfig a;
    a.isLocked = r["isLocked"].asBool();
    a.coinValue = r["coinValue"].asInt();
    a.goldValue = r["goldValue"].asInt();
    a.Name = r["Name"].asString();
    return a;
}

}  // namespace contrail
