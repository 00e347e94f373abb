#include "progress/SettlementJournal.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/MissionContainer.h"
#include "progress/ProgressKeys.h"

namespace contrail::settlement {

using engine::Json;
using engine::Log;
using engine::PlayerPrefs;

namespace {

Json ToJson(const CatalogueChange& c) {
    Json o = Json::MakeObject();
    o.append("index", c.index);
    o.append("missionCounter", c.missionCounter);
    Json stars = Json::MakeArray();
    for (bool b : c.objectives) stars.push_back(Json(b));
    o.append("objectives", std::move(stars));
    o.append("unlock", c.unlockIndex);
    return o;
}

std::vector<CatalogueChange> Read() {
    std::vector<CatalogueChange> out;
    const std::string text = PlayerPrefs::GetString(keys::PendingSettlement);
    if (text.empty()) return out;
    const auto doc = Json::Parse(text);
    if (!doc || !doc->isArray()) {
        Log::Warning("settlement: the note of an unfinished settlement is unreadable; ignored");
        return out;
    }
    for (const Json& e : doc->elements()) {
        const Json& stars = e["objectives"];
        if (!e["index"].isInt() || !e["missionCounter"].isInt() || !e["unlock"].isInt() ||
            !stars.isArray() || stars.size() != 3)
            continue;
        CatalogueChange c;
        c.index = e["index"].asInt();
        c.missionCounter = e["missionCounter"].asInt();
        c.unlockIndex = e["unlock"].asInt();
        for (size_t i = 0; i < 3; ++i) c.objectives[i] = stars[i].asBool();
        out.push_back(c);
    }
    return out;
}

void Write(const std::vector<CatalogueChange>& changes) {
    if (changes.empty()) {
        PlayerPrefs::DeleteKey(keys::PendingSettlement);
        return;
    }
    Json arr = Json::MakeArray();
    for (const auto& c : changes) arr.push_back(ToJson(c));
    PlayerPrefs::SetString(keys::PendingSettlement, arr.Dump());
}

/// Applies a change to the catalogue in memory unless the record already holds it (its count
/// has reached the change's). True when something changed.
bool Apply(MissionContainer& m, const CatalogueChange& c) {
    auto& list = m.allMissionsConfig;
    if (c.index < 0 || static_cast<size_t>(c.index) >= list.size()) return false;
    bool changed = false;
    MissionsObjectConfig& r = list[static_cast<size_t>(c.index)];
    if (r.missionCounter < c.missionCounter) {
        r.missionCounter = c.missionCounter;
        r.isObjective1 = r.isObjective1 || c.objectives[0];
        r.isObjective2 = r.isObjective2 || c.objectives[1];
        r.isObjective3 = r.isObjective3 || c.objectives[2];
        changed = true;
    }
    if (c.unlockIndex >= 0 && static_cast<size_t>(c.unlockIndex) < list.size() &&
        !list[static_cast<size_t>(c.unlockIndex)].isUnlocked) {
        list[static_cast<size_t>(c.unlockIndex)].isUnlocked = true;
        changed = true;
    }
    return changed;
}

}  // namespace

std::vector<CatalogueChange> Pending() {
    return Read();
}

Outcome Commit(const CatalogueChange& change) {
    MissionContainer* m = MissionContainer::instance;
    std::vector<CatalogueChange> notes = Read();
    notes.push_back(change);
    Write(notes);
    const bool stored = PlayerPrefs::Save();
    if (m) Apply(*m, change);
    if (!stored) {
        // The note and the coins stay pending together in memory; whichever later save reaches
        // the disk carries both, and the catalogue follows from the note.
        Log::Error("settlement: the store refused this win; it is kept for the next save");
        return Outcome::NotSaved;
    }
    if (!m || !m->WriteCatalogue()) {
        Log::Error(
            "settlement: the mission catalogue could not be written; it is finished at the "
            "next start");
        return Outcome::CatalogueLater;
    }
    // The note is spent. Clearing it waits for the store's next save: a note that outlives its
    // catalogue write is harmless, since the records already hold its counts.
    Write({});
    return Outcome::Saved;
}

int FinishPending() {
    const std::vector<CatalogueChange> notes = Read();
    if (notes.empty()) return 0;
    MissionContainer* m = MissionContainer::instance;
    if (!m) return 0;
    int mended = 0;
    for (const auto& c : notes) mended += Apply(*m, c) ? 1 : 0;
    if (mended > 0) {
        if (!m->WriteCatalogue()) return mended;  // the note stays for the next attempt
        Log::Warning("settlement: finished " + std::to_string(mended) +
                     " mission record(s) of a win that was cut short");
    }
    Write({});
    PlayerPrefs::Save();
    return mended;
}

bool SaveAtShutdown() {
    if (!PlayerPrefs::Save()) return false;
    const std::vector<CatalogueChange> notes = Read();
    if (notes.empty()) return true;
    // A win noted during this run whose catalogue write failed or waited for the store.
    MissionContainer* m = MissionContainer::instance;
    if (!m) return false;
    for (const auto& c : notes) Apply(*m, c);
    if (!m->WriteCatalogue()) return false;
    Write({});
    return PlayerPrefs::Save();
}

}  // namespace contrail::settlement
