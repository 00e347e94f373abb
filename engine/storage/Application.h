#pragma once
// Where the game keeps the player's files and where it finds its own content.
#include <string>

namespace engine {

struct Application {
    /// The player's private data folder, created (with its parents) when missing. In order:
    /// the folder given to SetPersistentDataPath (the --data-dir option), else
    /// $XDG_DATA_HOME/contrail when that is an absolute path, else ~/.local/share/contrail.
    /// No trailing slash: save files append names that begin with one.
    static std::string persistentDataPath();
    /// An empty string goes back to the default resolution.
    static void SetPersistentDataPath(std::string dir);

    /// The folder holding the game's data content: $CONTRAIL_CONTENT_DIR when set, else a
    /// "data" folder beside the executable or one level above it, else the content of the
    /// source tree the game was built from.
    static std::string contentPath();

    /// One game per save folder: takes the folder's lock file for the life of the process.
    /// Locked: this process owns the folder. ReadOnly: the folder cannot be written, so there
    /// is nothing to guard. Busy: another game holds it (`holder` says which, when it can).
    enum class FolderLock { Locked, ReadOnly, Busy };
    static FolderLock LockPersistentDataPath(std::string* holder = nullptr);
    /// Lets go of the lock (tests; the process's end does it anyway).
    static void UnlockPersistentDataPath();
    static constexpr const char* kLockFileName = "contrail.lock";

    /// Folder of the running executable; empty when the platform does not say.
    static std::string executableDir();
};

}  // namespace engine
