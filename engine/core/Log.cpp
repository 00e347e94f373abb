/*
 * Drops messages below a minimum level and passes the rest to a replaceable sink, or to standard
 * error when none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::function<void(LogLevel, std::string_view)>& sink() {
    // Built on first use, so logging from another file's static initialiser finds it ready.
    static std::function<void(LogLevel, std::string_view)> s;
    return s;
}
LogLevel& minimum() {
    static LogLevel l = LogLevel::Info;
    return l;
}
}  // namespace

void Log::Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::Error, msg); }

void Log::Write(LogLevel level, std::string_view msg) {
    if (level < minimum()) return;
    if (sink()) {
        sink()(level, msg);
        return;
    }
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warn" : "error";
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(msg.size()), msg.data());
}

void Log::SetSink(std::function<void(LogLevel, std::string_view)> s) { sink() = std::move(s); }
void Log::SetMinimumLevel(LogLevel level) { minimum() = level; }

}  // namespace engine
