/*
 * Works out where the player's data and the game's content live by trying sources in a fixed order
 * and taking the first that applies. Only the override from SetPersistentDataPath is remembered,
 * so a change in the environment can show at the next call.
 */
#include "engine/storage/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::string& OverrideDir() {
    static std::string dir;
    return dir;
}

// An unset variable and an empty one look the same to callers.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDir() {
    std::string home = EnvOrEmpty("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

// Stops at one character so that the root folder "/" survives.
std::string WithoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

}  // namespace

void Application::SetPersistentDataPath(std::string dir) {
    OverrideDir() = std::move(dir);
}

std::string Application::persistentDataPath() {
    std::string dir = OverrideDir();
    if (dir.empty()) {
        // Relative XDG paths are invalid by the base-directory rules and are ignored.
        std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
        if (!xdg.empty() && xdg.front() == '/')
            dir = (fs::path(xdg) / "contrail").string();
        else if (std::string home = HomeDir(); !home.empty())
            dir = (fs::path(home) / ".local" / "share" / "contrail").string();
        else
            dir = (fs::temp_directory_path() / "contrail").string();
    }
    dir = WithoutTrailingSlash(std::move(dir));
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The path is returned even on failure, so callers must expect their own file access to fail.
    if (ec && !IsDir(dir)) Log::Error("cannot create the data folder " + dir + ": " + ec.message());
    return dir;
}

std::string Application::executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string Application::contentPath() {
    if (std::string env = EnvOrEmpty("CONTRAIL_CONTENT_DIR"); !env.empty())
        return WithoutTrailingSlash(env);
    if (std::string exeDir = executableDir(); !exeDir.empty()) {
        // The folder beside the executable wins. For /opt/game/bin the second candidate,
        // /opt/game/bin/../data, comes back as /opt/game/data.
        for (const fs::path& candidate :
             {fs::path(exeDir) / "data", fs::path(exeDir) / ".." / "data"})
            if (IsDir(candidate)) return candidate.lexically_normal().string();
    }
    // Fixed at build time and returned without checking that it exists.
    return CONTRAIL_BUILT_CONTENT_DIR;
}

}  // namespace engine
