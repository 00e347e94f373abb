/*
 * Converts one saved aircraft record to and from a JSON object, with a shape check meant to run
 * before decoding, since FromJson tests nothing itself.
 */
#include "progress/AircraftObjectConfig.h"

#include <climits>

namespace contrail {

using engine::Json;

bool AircraftObjectConfig::IsValidRecord(const Json& r) {
    // FromJson stores these numbers in int fields, so larger ones are refused: 2147483647 passes,
    // 2147483648 does not.
    auto isInt32 = [](const Json& v) {
        return v.isInt() && v.asInt64() >= INT_MIN && v.asInt64() <= INT_MAX;
    };
    return r.isObject() && r["isLocked"].isBool() && isInt32(r["coinValue"]) &&
           isInt32(r["goldValue"]) && r["Name"].isString();
}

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
