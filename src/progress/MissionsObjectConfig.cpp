/*
 * Converts a mission record to and from a JSON object under fixed member names, and checks a
 * parsed object's shape. ToJson and FromJson mirror each other, so a member added to one must be
 * added to the other and to IsValidRecord, or it is lost or goes unchecked. FromJson rejects
 * nothing itself; a caller that must tell a damaged record from one holding defaults has to ask
 * IsValidRecord first.
 */
#include "progress/MissionsObjectConfig.h"

#include <climits>

namespace contrail {

using engine::Json;

namespace {
// Compares in 64 bits, before any narrowing to int: 3000000000 is a whole number but exceeds
// INT_MAX, so it fails. The type test comes first, so asInt64 runs only on integers.
bool IsInt32(const Json& v, long long lo = INT_MIN) {
    return v.isInt() && v.asInt64() >= lo && v.asInt64() <= INT_MAX;
}
}  // namespace

bool MissionsObjectConfig::IsValidRecord(const Json& r) {
    if (!r.isObject()) return false;
    for (const char* b : {"isUnlocked", "isActive", "m_SinglePistonLand", "m_Stunt",
                          "m_SinglePistonWater", "m_Passenger", "m_Cargo", "m_Fighter",
                          "isObjective1", "isObjective2", "isObjective3"})
        if (!r[b].isBool()) return false;
    if (!r["Name"].isString()) return false;
    // A count of 0 passes and -1 fails; grade may be any 32-bit value.
    if (!IsInt32(r["missionCounter"], 0) || !IsInt32(r["grade"])) return false;
    for (const char* t : {"objective1", "objective2", "objective3"})
        if (!r[t].isNull() && !r[t].isString()) return false;
    return true;
}

Json MissionsObjectConfig::ToJson() const {
    Json o = Json::MakeObject();
    // Matches the 17 appends below; their order becomes the member order in the object.
    o.reserve(17);
    o.append("isUnlocked", isUnlocked);
    o.append("isActive", isActive);
    o.append("Name", Name);
    o.append("m_SinglePistonLand", m_SinglePistonLand);
    o.append("m_Stunt", m_Stunt);
    o.append("m_SinglePistonWater", m_SinglePistonWater);
    o.append("m_Passenger", m_Passenger);
    o.append("m_Cargo", m_Cargo);
    o.append("m_Fighter", m_Fighter);
    o.append("isObjective1", isObjective1);
    o.append("isObjective2", isObjective2);
    o.append("isObjective3", isObjective3);
    o.append("missionCounter", missionCounter);
    o.append("grade", grade);
    o.append("objective1", objective1);
    o.append("objective2", objective2);
    o.append("objective3", objective3);
    return o;
}

MissionsObjectConfig MissionsObjectConfig::FromJson(const Json& r) {
    MissionsObjectConfig m;
    m.isUnlocked = r["isUnlocked"].asBool();
    m.isActive = r["isActive"].asBool();
    m.Name = r["Name"].asString();
    m.m_SinglePistonLand = r["m_SinglePistonLand"].asBool();
    m.m_Stunt = r["m_Stunt"].asBool();
    m.m_SinglePistonWater = r["m_SinglePistonWater"].asBool();
    m.m_Passenger = r["m_Passenger"].asBool();
    m.m_Cargo = r["m_Cargo"].asBool();
    m.m_Fighter = r["m_Fighter"].asBool();
    m.isObjective1 = r["isObjective1"].asBool();
    m.isObjective2 = r["isObjective2"].asBool();
    m.isObjective3 = r["isObjective3"].asBool();
    m.missionCounter = r["missionCounter"].asInt();
    m.grade = r["grade"].asInt();
    m.objective1 = r["objective1"].asString();
    m.objective2 = r["objective2"].asString();
    m.objective3 = r["objective3"].asString();
    return m;
}

}  // namespace contrail
