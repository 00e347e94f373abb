/*
 * Loads the aircraft list from JSON and gives it to containers that have none. StaticList reads
 * the file on first use through LoadFile and ParseList, Read turns each array element into an
 * object, and Awake copies the shared result into an empty Aeroplanes. A bad list is rejected
 * whole: the parser returns nullopt rather than a shortened vector, and StaticList turns that into
 * an empty one.
 */
#include "progress/AeroplanesContainer.h"

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonVectors.h"

namespace contrail {

using engine::Json;

namespace {

float Num(const Json& j, float fallback = 0.f) {
    return static_cast<float>(j.asDouble(fallback));
}

std::optional<AeroplaneObject> Read(const Json& e, size_t position) {
    // The name is the one required field; the fields below fall back to defaults.
    if (!e.isObject() || !e["Name"].isString()) {
        engine::Log::Warning("aircraft list: entry " + std::to_string(position) + " has no name");
        return std::nullopt;
    }
    AeroplaneObject a;
    a.Name = e["Name"].asString();
    // The _ch texts fall back to the plain ones, so an entry that gives only Name still has a
    // Name_ch.
    a.Name_ch = e["Name_ch"].asString(a.Name);
    // Without the key, entry 0 starts unlocked and later ones locked, so the order of the array
    // matters.
    a.isLocked = e["isLocked"].asBool(position != 0);
    a.Type = e["Type"].asString();
    a.Type_ch = e["Type_ch"].asString(a.Type);
    a.Description = e["Description"].asString();
    a.Description_ch = e["Description_ch"].asString(a.Description);
    a.EnginePower = Num(e["EnginePower"]);
    a.Speed = Num(e["Speed"]);
    a.Handling = Num(e["Handling"]);
    a.Braking = Num(e["Braking"]);
    a.Seats = Num(e["Seats"]);
    a.Weight = Num(e["Weight"]);
    a.Fuel = Num(e["Fuel"]);
    // A factor of 1 leaves a product unchanged, where the usual fallback of 0 would wipe it out.
    a.speedMultiplier = Num(e["speedMultiplier"], 1.f);
    a.minCameraDistance = Num(e["minCameraDistance"]);
    a.GamePlayCameraDistance = Num(e["GamePlayCameraDistance"]);
    a.GamePlayCameraHeight = Num(e["GamePlayCameraHeight"]);
    a.GamePlayCameraAngle = Num(e["GamePlayCameraAngle"]);
    a.isSPL = e["isSPL"].asBool();
    a.isStunt = e["isStunt"].asBool();
    a.isSWL = e["isSWL"].asBool();
    a.isCargo = e["isCargo"].asBool();
    a.isPassenger = e["isPassenger"].asBool();
    a.isFighter = e["isFighter"].asBool();
    a.Coins = e["Coins"].asInt();
    a.Gold = e["Gold"].asInt();
    a.m_PlaneUIGarageTransform = ReadVector3(e["m_PlaneUIGarageTransform"]);
    a.m_PlaneUIGarageRotation = ReadVector3(e["m_PlaneUIGarageRotation"]);
    a.m_CameraPosition = ReadVector3(e["m_CameraPosition"]);
    a.m_CameraRotation = ReadVector3(e["m_CameraRotation"]);
    a.planeSprite = e["planeSprite"].asString();
    // The match is exact: "Jet" or a missing value gives Prop, and the surface below falls to Land
    // in the same way.
    a.engine = e["engine"].asString() == "jet" ? EngineKind::Jet : EngineKind::Prop;
    a.surface = e["surface"].asString() == "sea" ? Surface::Sea : Surface::Land;
    a.model = e["model"].asString();
    a.engines = e["engines"].asInt(1);
    a.hasLoadingBay = e["hasLoadingBay"].asBool();
    return a;
}

}  // namespace

std::optional<std::vector<AeroplaneObject>> AeroplanesContainer::ParseList(
    const std::string& text) {
    auto root = Json::Parse(text);
    // Points into root, which therefore has to outlive the loop.
    const Json* list = root && root->isObject() ? root->find("Aeroplanes") : nullptr;
    if (!list || !list->isArray() || list->empty()) {
        engine::Log::Warning("aircraft list: no \"Aeroplanes\" array");
        return std::nullopt;
    }
    std::vector<AeroplaneObject> out;
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        auto a = Read((*list)[i], i);
        if (!a) return std::nullopt;
        out.push_back(std::move(*a));
    }
    return out;
}

std::optional<std::vector<AeroplaneObject>> AeroplanesContainer::LoadFile(const std::string& path) {
    auto text = engine::AtomicFile::ReadFile(path);
    if (!text) {
        engine::Log::Warning("aircraft list: cannot read " + path);
        return std::nullopt;
    }
    return ParseList(*text);
}

const std::vector<AeroplaneObject>& AeroplanesContainer::StaticList() {
    static const std::vector<AeroplaneObject> list = [] {
        // Runs once per process; after a failed load the list stays empty until the next start,
        // with no second attempt.
        auto loaded = LoadFile(engine::Application::contentPath() + "/" + kFileName);
        return loaded ? std::move(*loaded) : std::vector<AeroplaneObject>{};
    }();
    return list;
}

void AeroplanesContainer::Awake() {
    // A list filled in beforehand is kept; otherwise the container gets its own copy, so edits to
    // it do not reach the shared list.
    if (Aeroplanes.empty()) Aeroplanes = StaticList();
}

}  // namespace contrail
