#pragma once
// Reading and writing the catalogue save files safely. Every write is an atomic replace followed
// by a last-good backup beside the file ("<file>.bak"). A file that is missing, is not a regular
// file, does not parse, lacks "json_data", holds too few records or a record of the wrong shape
// is recovered from the newest copy that is whole (the backup, then the fallbacks); whatever was
// in its place is moved aside to a dated copy for the player, never deleted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace contrail::catalogue {

/// A catalogue is about 10 KB; a file many times that size is not one.
inline constexpr size_t kMaxFileBytes = 4u << 20;

/// What a whole catalogue looks like.
struct Shape {
    size_t minRecords = 0;         // fewer records: the file is incomplete
    size_t maxRecords = SIZE_MAX;  // records beyond these are dropped
    /// Every member present with its type; null accepts any object.
    bool (*validRecord)(const engine::Json& record) = nullptr;
};

std::string BackupPath(const std::string& path);

/// Atomic replace of `path`, then of its backup. False when the file itself could not be written.
bool WriteWithBackup(const std::string& path, std::string_view text);

/// The "json_data" array of a catalogue text when the text is one object holding an array of
/// at least `shape.minRecords` valid records, cut to `shape.maxRecords`; null otherwise.
engine::Json ReadRecords(std::string_view text, const Shape& shape);

/// {"json_data":[...]} in the files' byte format: no whitespace, non-ASCII texts as raw UTF-8.
std::string Serialise(engine::Json records);

enum class Source {
    File,      // the file was whole
    Missing,   // no file and no copy of it: the caller creates the defaults
    Backup,    // recovered from the last-good backup
    Fallback,  // recovered from one of the fallback files
    Salvaged,  // the damaged file's own records (invalid ones null, too few): the caller repairs
    Defaults,  // nothing usable: the caller starts from the defaults
};

struct Loaded {
    Source source = Source::Missing;
    engine::Json records;  // array (null for Missing and Defaults); Salvaged may hold nulls
    std::string keptAs;    // where the damaged file was moved, when it was
};

/// Reads `path`, recovering as described above. `what` names the catalogue in log lines.
Loaded Load(const std::string& path, const Shape& shape, const std::vector<std::string>& fallbacks,
            std::string_view what);

}  // namespace contrail::catalogue
