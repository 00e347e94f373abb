#pragma once
// Diagnostics go to standard error so that standard output stays free for summary lines.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct Log {
    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    static void Write(LogLevel level, std::string_view msg);
    /// Replaces the sink (tests capture lines); an empty function restores standard error.
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
    /// Messages below this level are dropped (headless runs keep Info quiet by default).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace engine
