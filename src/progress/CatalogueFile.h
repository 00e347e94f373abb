#pragma once
// Reading and writing the catalogue save files safely. Every write is an atomic replace followed
// by a last-good backup beside the file ("<file>.bak"). A file that does not parse, lacks
// "json_data" or holds too few records is moved aside to a dated copy for the player, and the
// catalogue comes back from the newest copy that is whole.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"

namespace contrail::catalogue {

std::string BackupPath(const std::string& path);

/// Atomic replace of `path`, then of its backup. False when the file itself could not be written.
bool WriteWithBackup(const std::string& path, std::string_view text);

/// The "json_data" array of a catalogue text when the text is one object holding an array of
/// record objects with at least `minRecords` entries; null otherwise.
engine::Json ReadRecords(std::string_view text, size_t minRecords);

/// {"json_data":[...]} in the files' byte format: no whitespace, non-ASCII texts as raw UTF-8.
std::string Serialise(engine::Json records);

enum class Source {
    File,      // the file was whole
    Missing,   // no file: the caller creates the defaults
    Backup,    // recovered from the last-good backup
    Fallback,  // recovered from one of the fallback files
    Salvaged,  // the damaged file's own records, fewer than needed: the caller pads them
    Defaults,  // nothing usable: the caller starts from the defaults
};

struct Loaded {
    Source source = Source::Missing;
    engine::Json records;  // array of record objects (null for Missing and Defaults)
    std::string keptAs;    // where the damaged file was moved, when it was
};

/// Reads `path`, recovering as described above. `what` names the catalogue in log lines.
Loaded Load(const std::string& path, size_t minRecords, const std::vector<std::string>& fallbacks,
            std::string_view what);

}  // namespace contrail::catalogue
