/*
 * Stores JSON files that hold an array of records under one member, and finds the best remaining
 * records when the main file cannot be used. Load tries the file, its backup, the fallbacks in
 * order and last the valid records left in the damaged text, and reports in source which one
 * answered. A null Json means failure between these functions, so results are tested with isArray.
 * Load does not write the recovered records back; that is left to its caller, through
 * WriteWithBackup.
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
constexpr std::string_view kRecordsMember = "json_data";

// The pointer returned points into root, so root must stay alive while it is used.
const Json* RecordsOf(const std::optional<Json>& root) {
    if (!root || !root->isObject()) return nullptr;
    const Json* records = root->find(kRecordsMember);
    return records && records->isArray() ? records : nullptr;
}

bool Valid(const Json& r, const Shape& shape) {
    // Without a validRecord check, any JSON object passes.
    return r.isObject() && (!shape.validRecord || shape.validRecord(r));
}

Json ReadFileRecords(const std::string& path, const Shape& shape) {
    auto text = AtomicFile::ReadFile(path, kMaxFileBytes);
    return text ? ReadRecords(*text, shape) : Json();
}

// What can still be used of a damaged text: its valid records in their places, invalid ones
// null, so that no record moves to another mission or aircraft.
Json Salvage(std::string_view text, const Shape& shape) {
    const auto root = Json::Parse(text);
    const Json* records = RecordsOf(root);
    if (!records) return {};
    Json out = Json::MakeArray();
    bool any = false;
    for (const Json& r : records->elements()) {
        // Unlike ReadRecords, this has no minimum, so a short list is still salvaged; the caller
        // fills the missing places.
        if (out.size() >= shape.maxRecords) break;
        const bool ok = Valid(r, shape);
        any = any || ok;
        // Valid, damaged, valid becomes record, null, record: the third keeps index 2.
        out.push_back(ok ? r : Json());
    }
    // An array without one valid record counts as nothing, so Load goes on to Defaults or Missing.
    return any ? out : Json();
}

const char* Describe(AtomicFile::Entry e) {
    switch (e) {
        case AtomicFile::Entry::Directory:
            return "a folder";
        case AtomicFile::Entry::Special:
            return "not a regular file";
        case AtomicFile::Entry::Dangling:
            return "a link to nothing";
        default:
            return "unreadable";
    }
}
}  // namespace

std::string BackupPath(const std::string& path) {
    return path + ".bak";
}

bool WriteWithBackup(const std::string& path, std::string_view text) {
    // The main file goes first: if it fails, the backup is left untouched and still holds the
    // earlier text.
    if (!AtomicFile::WriteAtomic(path, text)) return false;
    // The backup is checked before it is ever used, so it need not wait for the disk.
    if (!AtomicFile::WriteAtomic(BackupPath(path), text, false))
        Log::Warning("could not refresh the backup of " + path);
    return true;
}

Json ReadRecords(std::string_view text, const Shape& shape) {
    const auto root = Json::Parse(text);
    const Json* records = RecordsOf(root);
    // Too few records is a failure, not a short result, which sends Load on to the backup.
    if (!records || records->size() < shape.minRecords) return {};
    Json out = Json::MakeArray();
    // Every record must have its shape, even those beyond the ones kept.
    for (const Json& r : records->elements()) {
        if (!Valid(r, shape)) return {};
        // With a maximum of 17, a file of 20 valid records yields the first 17 and still counts as
        // good; if the 20th is damaged, the whole file is refused.
        if (out.size() < shape.maxRecords) out.push_back(r);
    }
    return out;
}

std::string Serialise(Json records) {
    Json root = Json::MakeObject();
    root.set(std::string(kRecordsMember), std::move(records));
    return root.Dump();
}

Loaded Load(const std::string& path, const Shape& shape, const std::vector<std::string>& fallbacks,
            std::string_view what) {
    Loaded out;
    // Temporaries left by a write that was cut short are never used; clear them away.
    AtomicFile::RemoveStaleTemporaries(path);
    AtomicFile::RemoveStaleTemporaries(BackupPath(path));
    for (const std::string& f : fallbacks) AtomicFile::RemoveStaleTemporaries(f);

    const AtomicFile::Entry entry = AtomicFile::EntryAt(path);
    std::optional<std::string> text;
    std::string problem;
    if (entry == AtomicFile::Entry::Regular) {
        text = AtomicFile::ReadFile(path, kMaxFileBytes);
        if (text) {
            out.records = ReadRecords(*text, shape);
            if (out.records.isArray()) {
                out.source = Source::File;
                return out;
            }
            problem = "damaged or incomplete";
        } else {
            problem = "unreadable or too large";
        }
    } else if (entry == AtomicFile::Entry::Missing) {
        problem = "missing";
    } else {
        problem = Describe(entry);
    }

    // Taken from the text already in memory, but used only if no complete copy is found below.
    Json salvage = text ? Salvage(*text, shape) : Json();
    // Moving the bad entry away frees the path for the caller's next write without destroying the
    // old content.
    if (entry != AtomicFile::Entry::Missing)
        if (auto kept = AtomicFile::MoveAside(path)) out.keptAs = *kept;

    // A backup passes the same full check as the main file, so it is preferred to salvage, which
    // may have gaps.
    if (Json r = ReadFileRecords(BackupPath(path), shape); r.isArray()) {
        out.source = Source::Backup;
        out.records = std::move(r);
    } else {
        for (const std::string& f : fallbacks) {
            if (Json fr = ReadFileRecords(f, shape); fr.isArray()) {
                out.source = Source::Fallback;
                out.records = std::move(fr);
                break;
            }
        }
    }
    if (!out.records.isArray()) {
        if (salvage.isArray()) {
            out.source = Source::Salvaged;
            out.records = std::move(salvage);
        } else if (entry == AtomicFile::Entry::Missing) {
            // No file and no copy anywhere: a first start.
            out.source = Source::Missing;
            return out;
        } else {
            // Something stood at the path but nothing in it was usable: records stays null and the
            // caller builds its own defaults.
            out.source = Source::Defaults;
        }
    }
    // Indexed by the numeric value of Source, so the names must keep the order of that enum.
    static constexpr const char* kNames[] = {"file",          "missing",          "backup",
                                             "fallback copy", "salvaged records", "defaults"};
    Log::Warning(std::string(what) + ": " + path + " is " + problem +
                 (out.keptAs.empty() ? std::string() : "; kept as " + out.keptAs) +
                 "; restored from the " + kNames[static_cast<int>(out.source)]);
    return out;
}

}  // namespace contrail::catalogue
