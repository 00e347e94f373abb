#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Application.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveHealth.h"

namespace engine {

namespace {

// These numbers are stored in the kind column and must equal the positions in Value: Flush writes
// val.index() and TryOpen switches on these names. Reordering either one would misread existing
// files.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

// Being transparent, together with std::equal_to<>, lets the containers look up a string_view
// without building a std::string first.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A result that says whether a failure means "this file is not a store" (move it aside) or
// "the disk or the folder would not let us" (keep the file, run in memory).
enum class OpenResult { Ok, Corrupt, Unavailable };

// Extended SQLite codes carry the primary code in their low byte, so masking catches the variants
// too: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
bool IsCorruptCode(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string path;
    bool open = false;
    bool memoryOnly = false;
    bool readOnly = false;  // the values were read, but nothing can be written back
    std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values;
    // Holds changed keys without the kind of change: at Flush a key still in values is written,
    // and one no longer there is deleted from the table.
    std::unordered_set<std::string, StringHash, std::equal_to<>> dirty;
    bool wipe = false;  // DeleteAll since the last save
    bool quiet = false;

    void Say(LogLevel level, const std::string& msg) const {
        if (!quiet) Log::Write(level, msg);
    }

    // Also cleans up after a TryOpen that stopped half-way: finalizing a null statement does
    // nothing, and SQLite can hand back a handle that needs closing even when the open failed.
    void CloseDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Must run while db is still open, since the error text comes from the handle. The result code
    // decides whether OpenAt replaces the file or leaves it in place.
    OpenResult Fail(int rc, const char* what) {
        std::string msg = std::string("player prefs: ") + what + " failed";
        if (db) msg += std::string(": ") + sqlite3_errmsg(db);
        Say(LogLevel::Warning, msg);
        return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }

    enum class Access { ReadWrite, ReadOnly, Immutable };

    OpenResult TryOpen(const std::string& file, Access access = Access::ReadWrite) {
        int rc = SQLITE_OK;
        if (access == Access::ReadWrite) {
            rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        } else if (access == Access::ReadOnly) {
            rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        } else {
            // A folder that cannot be written cannot hold the journal's shared index either;
            // read the file as it stands.
            char* uri = sqlite3_mprintf("file:%q?immutable=1", file.c_str());
            rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            sqlite3_free(uri);
        }
        if (rc != SQLITE_OK) return Fail(rc, "open");
        // One game per folder holds the store; a lock held longer than this is another program's,
        // and the save is reported as failed rather than freezing the game.
        sqlite3_busy_timeout(db, 250);
        if (access != Access::ReadWrite) return ReadAll(false);
        // WAL keeps the last committed state readable whatever moment the process dies at;
        // FULL syncs each explicit Save to the disk before it returns.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
            "NULL, value)"
            " WITHOUT ROWID;";
        rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "set-up");
        return ReadAll(true);
    }

    OpenResult ReadAll(bool writable) {
        int rc = SQLITE_OK;

        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "check");
        rc = sqlite3_step(check);
        bool healthy =
            rc == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!healthy) {
            Say(LogLevel::Warning, "player prefs: the store failed its integrity check");
            return OpenResult::Corrupt;
        }

        sqlite3_stmt* all = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
        // A table of another shape is not our store.
        if (rc != SQLITE_OK)
            return IsCorruptCode(rc) || (rc & 0xFF) == SQLITE_ERROR ? OpenResult::Corrupt
                                                                    : Fail(rc, "read");
        values.clear();
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            if (!k) continue;
            std::string key(k, static_cast<size_t>(sqlite3_column_bytes(all, 0)));
            switch (sqlite3_column_int(all, 1)) {
                case kInt: {
                    int64_t v = sqlite3_column_int64(all, 2);
                    v = std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max());
                    values[std::move(key)] = static_cast<int>(v);
                    break;
                }
                case kFloat:
                    values[std::move(key)] = static_cast<float>(sqlite3_column_double(all, 2));
                    break;
                case kString: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
                    values[std::move(key)] =
                        t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(all, 2)))
                          : std::string();
                    break;
                }
                default:
                    break;  // a kind from some later version: leave it alone
            }
        }
        sqlite3_finalize(all);
        if (rc != SQLITE_DONE) return IsCorruptCode(rc) ? OpenResult::Corrupt : Fail(rc, "read");
        if (!writable) return OpenResult::Ok;

        rc = sqlite3_prepare_v2(db,
                                "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                                -1, &upsert, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "prepare");
        rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "prepare");
        return OpenResult::Ok;
    }

    void OpenAt(const std::string& file) {
        values.clear();
        dirty.clear();
        wipe = false;
        path = file;
        open = true;
        memoryOnly = false;
        readOnly = false;
        OpenResult r = TryOpen(file);
        if (r == OpenResult::Corrupt) {
            CloseDb();
            values.clear();
            auto kept = AtomicFile::MoveAside(file);
            // The journal belongs to the damaged file; keep it beside the copy, never replay it.
            if (kept) {
                if (AtomicFile::Exists(file + "-wal"))
                    std::rename((file + "-wal").c_str(), (*kept + "-wal").c_str());
            } else {
                AtomicFile::Remove(file + "-wal");
            }
            AtomicFile::Remove(file + "-shm");
            Say(LogLevel::Warning, "player prefs: " + file + " was damaged; " +
                                       (kept ? "kept as " + *kept + ", " : std::string()) +
                                       "starting a fresh store");
            r = kept || !AtomicFile::Exists(file) ? TryOpen(file) : OpenResult::Unavailable;
        }
        if (r == OpenResult::Unavailable && AtomicFile::EntryAt(file) == AtomicFile::Entry::Regular) {
            // A store that cannot be written (a read-only folder, a full disk, a locked file)
            // can still be read: the player keeps seeing the real wallet and progress.
            const bool wasQuiet = quiet;
            quiet = true;  // the read-write attempt has said what went wrong
            for (Access a : {Access::ReadOnly, Access::Immutable}) {
                CloseDb();
                values.clear();
                if (TryOpen(file, a) == OpenResult::Ok) {
                    r = OpenResult::Ok;
                    readOnly = true;
                    break;
                }
            }
            quiet = wasQuiet;
            if (readOnly)
                Say(LogLevel::Error, "player prefs: " + file +
                                         " can be read but not written; progress will not be saved");
        }
        if (r != OpenResult::Ok) {
            CloseDb();
            values.clear();
            memoryOnly = true;
            Say(LogLevel::Error, "player prefs: cannot use " + file +
                                     "; settings will not be kept after this session");
        }
    }

    void EnsureOpen() {
        if (!open) OpenAt(Application::persistentDataPath() + "/" + PlayerPrefs::kFileName);
    }

    void Refused(const std::string& why) {
        if (!quiet) SaveHealth::Failed(path.empty() ? std::string(PlayerPrefs::kFileName) : path, why);
    }

    bool Flush() {
        const bool pending = !dirty.empty() || wipe;
        if (!db || readOnly) {
            if (pending) Refused(readOnly ? "the store is read-only" : "the store could not be opened");
            return !memoryOnly && !readOnly;
        }
        if (!pending) return true;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Refused(sqlite3_errmsg(db));
            return false;
        }
        bool ok = true;
        if (wipe)
            ok = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
            const std::string& key = *it;
            auto v = values.find(key);
            sqlite3_stmt* st = v == values.end() ? remove : upsert;
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (v != values.end()) {
                const Value& val = v->second;
                sqlite3_bind_int(st, 2, static_cast<int>(val.index()));
                if (auto* i = std::get_if<int>(&val))
                    sqlite3_bind_int(st, 3, *i);
                else if (auto* f = std::get_if<float>(&val))
                    sqlite3_bind_double(st, 3, static_cast<double>(*f));
                else {
                    const auto& s = std::get<std::string>(val);
                    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            ok = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        std::string why = ok ? std::string() : std::string(sqlite3_errmsg(db));
        if (ok && !SaveHealth::Step(SaveHealth::kCommit, path)) {
            ok = false;
            why = "the commit was refused";
        }
        if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok = false;
            why = sqlite3_errmsg(db);
        }
        if (!ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            Refused(why);
            return false;
        }
        dirty.clear();
        wipe = false;
        SaveHealth::Step(SaveHealth::kCommitted, path);
        if (!quiet) SaveHealth::Succeeded(path);
        return true;
    }

    void Shut() {
        if (!open) return;
        Flush();
        CloseDb();
        values.clear();
        dirty.clear();
        wipe = false;
        open = false;
        memoryOnly = false;
        readOnly = false;
        path.clear();
    }

    // Opens the store before touching the map, because OpenAt clears values and would drop an
    // entry added earlier.
    void Put(std::string_view key, Value v) {
        EnsureOpen();
        auto it = values.find(key);
        if (it == values.end())
            values.emplace(std::string(key), std::move(v));
        else
            it->second = std::move(v);
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    // Returns null both for a missing key and for a value of another kind; the getters turn either
    // into the default. The pointer goes into the map, so it must be used before the entry
    // changes.
    template <class T>
    const T* Find(std::string_view key) {
        EnsureOpen();
        auto it = values.find(key);
        return it == values.end() ? nullptr : std::get_if<T>(&it->second);
    }

    // Program exit: keep what was written but stay silent, since the log may already be gone.
    ~Store() {
        quiet = true;
        Shut();
    }
};

// Created on first use, so calls made during static initialization work; its destructor saves at
// program exit.
Store& S() {
    static Store store;
    return store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    S().Put(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = S().Find<int>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    S().Put(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = S().Find<float>(key);
    return v ? *v : defaultValue;
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    S().Put(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = S().Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// True for a value of any kind, so a key holding a string exists even though GetInt returns its
// default for it.
bool PlayerPrefs::HasKey(std::string_view key) {
    S().EnsureOpen();
    return S().values.find(key) != S().values.end();
}

// A key that isn't loaded marks nothing dirty, so deleting it leaves no unsaved change behind.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    s.EnsureOpen();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

// Earlier dirty keys can be dropped because the wipe deletes their rows anyway. Nothing on disk
// changes until the next Flush.
void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.EnsureOpen();
    s.values.clear();
    s.dirty.clear();
    s.wipe = true;
}

bool PlayerPrefs::Save() {
    S().EnsureOpen();
    return S().Flush();
}

// Asks without opening the store, unlike the getters and setters.
bool PlayerPrefs::hasUnsavedChanges() {
    return S().open && (!S().dirty.empty() || S().wipe);
}

// Shut comes first so that pending changes go to the old file; OpenAt clears the maps they are
// held in.
void PlayerPrefs::Open(const std::string& path) {
    S().Shut();
    S().OpenAt(path);
}

void PlayerPrefs::Close() {
    S().Shut();
}
bool PlayerPrefs::isOpen() {
    return S().open;
}
std::string PlayerPrefs::path() {
    return S().memoryOnly ? std::string() : S().path;
}
bool PlayerPrefs::isMemoryOnly() {
    return S().open && S().memoryOnly;
}
bool PlayerPrefs::isReadOnly() {
    return S().open && S().readOnly;
}

}  // namespace engine
