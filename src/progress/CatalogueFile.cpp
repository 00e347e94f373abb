/*
 * Stores a list of JSON records as one object in a text file and gets it back after damage.
 * Writing goes through Serialise and WriteWithBackup, which refreshes the backup after the main
 * file has been replaced. Load tries the main file, then the backup, then the caller's fallbacks
 * in order, then the short list the damaged file still held. It reports which source won but does
 * not write the recovered list back: the caller pads and saves it.
 */
#include "progress/CatalogueFile.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace contrail::catalogue {

using engine::AtomicFile;
using engine::Json;
using engine::Log;

namespace {
// Reader and writer share this name; changing it would make existing saves read as damaged.
constexpr std::string_view kRecordsMember = "json_data";

// One element that is not an object rejects the whole array, while an empty array passes. Load
// uses this form without the size check for salvage.
Json ReadRecordsAnySize(std::string_view text) {
    auto root = Json::Parse(text);
    if (!root || !root->isObject()) return {};
    const Json* records = root->find(kRecordsMember);
    if (!records || !records->isArray()) return {};
    for (const Json& r : records->elements())
        if (!r.isObject()) return {};
    return *records;
}

Json ReadFileRecords(const std::string& path, size_t minRecords) {
    auto text = AtomicFile::ReadFile(path);
    return text ? ReadRecords(*text, minRecords) : Json();
}
}  // namespace

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

bool WriteWithBackup(const std::string& path, std::string_view text) {
    // A failure here returns before the backup is touched, so the last good copy survives.
    if (!AtomicFile::WriteAtomic(path, text)) return false;
    // The backup is checked before it is ever used, so it need not wait for the disk.
    if (!AtomicFile::WriteAtomic(BackupPath(path), text, false))
        Log::Warning("could not refresh the backup of " + path);
    return true;
}

Json ReadRecords(std::string_view text, size_t minRecords) {
    Json records = ReadRecordsAnySize(text);
    if (records.isArray() && records.size() >= minRecords) return records;
    return {};
}

std::string Serialise(Json records) {
    Json root = Json::MakeObject();
    root.set(std::string(kRecordsMember), std::move(records));
    return root.Dump();
}

Loaded Load(const std::string& path, size_t minRecords, const std::vector<std::string>& fallbacks,
            std::string_view what) {
    Loaded out;
    // Temporaries left by a write that was cut short are never used; clear them away.
    AtomicFile::RemoveStaleTemporaries(path);
    AtomicFile::RemoveStaleTemporaries(BackupPath(path));
    for (const std::string& f : fallbacks) AtomicFile::RemoveStaleTemporaries(f);
    auto text = AtomicFile::ReadFile(path);
    if (!text) {
        if (AtomicFile::Exists(path)) {
            // There but unreadable (permissions, I/O): treat it as damaged, keep it aside.
            Log::Warning(std::string(what) + ": cannot read " + path);
        } else {
            // With no file there is no damage to repair, so neither the backup nor the fallbacks
            // are tried.
            out.source = Source::Missing;
            return out;
        }
    }
    if (text) {
        out.records = ReadRecords(*text, minRecords);
        if (out.records.isArray()) {
            out.source = Source::File;
            return out;
        }
    }

    // The full check has failed by now, so an array here is shorter than minRecords, such as 12
    // records where 31 are needed.
    Json salvage = text ? ReadRecordsAnySize(*text) : Json();
    if (auto kept = AtomicFile::MoveAside(path)) out.keptAs = *kept;
    Log::Warning(std::string(what) + ": " + path + " is damaged or incomplete" +
                 (out.keptAs.empty() ? std::string() : "; kept as " + out.keptAs));

    if (Json r = ReadFileRecords(BackupPath(path), minRecords); r.isArray()) {
        out.source = Source::Backup;
        out.records = std::move(r);
    } else {
        for (const std::string& f : fallbacks) {
            if (Json fr = ReadFileRecords(f, minRecords); fr.isArray()) {
                out.source = Source::Fallback;
                out.records = std::move(fr);
                break;
            }
        }
    }
    if (!out.records.isArray()) {
        // An empty array has nothing to salvage and counts as Defaults, with records left null.
        if (salvage.isArray() && !salvage.empty()) {
            out.source = Source::Salvaged;
            out.records = std::move(salvage);
        } else {
            out.source = Source::Defaults;
        }
    }
    // Indexed by the numeric value of Source, so the order must follow the enum.
    static constexpr const char* kNames[] = {"file",          "missing",          "backup",
                                             "fallback copy", "salvaged records", "defaults"};
    Log::Warning(std::string(what) + ": restored from the " + kNames[static_cast<int>(out.source)]);
    return out;
}

}  // namespace contrail::catalogue
