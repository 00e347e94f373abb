#pragma once
// Whole-file reads and crash-safe whole-file replaces. A reader of the target path sees either
// the complete old bytes or the complete new bytes, whatever moment the process dies at.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AtomicFile {
    /// Writes `bytes` to a fresh temporary file in the target's folder, flushes and syncs it,
    /// and renames it over `path`; the folder is synced right after on a thread of its own, so
    /// the caller waits for one sync only. On failure the target is untouched, the temporary
    /// file is removed and false is returned; durable writes report to SaveHealth. With
    /// `durable` false the syncs are skipped: the replace is still all-or-nothing if the
    /// process dies, but a power cut may lose it (for backups that are checked before use).
    static bool WriteAtomic(const std::string& path, std::string_view bytes, bool durable = true);
    /// Returns once the folders of the durable writes so far are synced (they are anyway
    /// before the process ends).
    static void FlushFolderSyncs();

    /// Files the game reads are small; anything larger is not one of them.
    static constexpr size_t kDefaultReadCap = 64u << 20;
    /// The whole file, or nothing when it cannot be opened or read, is not a regular file
    /// (a folder, a FIFO, a device) or is larger than `maxBytes`. Never blocks on a FIFO.
    static std::optional<std::string> ReadFile(const std::string& path,
                                               size_t maxBytes = kDefaultReadCap);

    /// What is at a path; a link is followed, and one that leads nowhere is Dangling.
    enum class Entry { Missing, Regular, Directory, Special, Dangling };
    static Entry EntryAt(const std::string& path);

    static bool Exists(const std::string& path);
    /// Removes a file; true when it is gone afterwards (also when it never existed).
    static bool Remove(const std::string& path);
    /// Copies through WriteAtomic, so the copy is complete or absent.
    static bool Copy(const std::string& from, const std::string& to);

    /// Renames whatever is at `path` (a file, or a folder, FIFO or link in its place) to a dated
    /// sibling ("name.<tag>-YYYYMMDD-HHMMSS", with a counter when
    /// that name is taken) so that a damaged file is kept for the player instead of deleted.
    /// Returns the new path, or nothing when the file is missing or cannot be moved.
    static std::optional<std::string> MoveAside(const std::string& path,
                                                std::string_view tag = "corrupt");

    /// Removes temporary files that an interrupted WriteAtomic of `path` left behind.
    static int RemoveStaleTemporaries(const std::string& path);

    /// Marker inside the temporary files' names; exposed for tests and clean-ups.
    static constexpr std::string_view kTempMarker = ".tmp-";
};

}  // namespace engine
