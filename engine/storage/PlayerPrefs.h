#pragma once
// The key-value store: 32-bit ints, 32-bit floats and strings under case-sensitive keys.
// Writes land in memory at once and reach the disk on Save(); a crash before Save may lose
// those unsaved writes but never damages what was saved before. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // A read under a key that holds another kind of value returns the default: a string is
    // never parsed into a number, nor an int widened into a float.

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes every change since the last Save to disk in one transaction. False when the disk
    /// refused it (reported to SaveHealth); the changes stay pending and the next Save tries
    /// again.
    static bool Save();
    static bool hasUnsavedChanges();

    /// Opens the store file at `path`, saving and closing the one open before. A file that is
    /// not a readable store is moved aside to a dated copy and a fresh store is started; a
    /// store that cannot be created at all runs in memory for this session. Without an explicit
    /// Open, the first access opens kFileName in Application::persistentDataPath().
    static void Open(const std::string& path);
    /// Saves and closes; the next access opens the default file again (a restart).
    static void Close();
    static bool isOpen();
    /// The file in use; empty when running in memory or closed.
    static std::string path();
    /// True when this session keeps its values in memory only (the file could not be used).
    static bool isMemoryOnly();
    /// True when the file was read but cannot be written (a read-only folder or disk): the
    /// values are the player's real ones, and every Save fails and says so.
    static bool isReadOnly();
};

}  // namespace engine
