#pragma once
// The calendar clock behind stamina refills and other waits measured in real days and minutes.
// Tests replace its source so that nothing they check depends on the wall clock.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace contrail {

class GameClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    /// Replaces the clock; an empty function restores the system clock.
    static void SetSource(std::function<TimePoint()> source);

    /// Local date and time with its offset from UTC, to the second: "2024-05-01 13:45:07 +02:00".
    /// The offset makes the text read back to the same instant whatever the time zone or
    /// daylight-saving state is when it is read.
    static std::string FormatLocal(TimePoint t);
    /// Reads FormatLocal's text; a text without an offset is taken as local time. Anything
    /// else (empty, damaged, impossible dates) gives nothing.
    static std::optional<TimePoint> ParseLocal(std::string_view text);

    /// The local calendar date of `t`, without the time: "2024-05-01".
    static std::string FormatLocalDate(TimePoint t);
    /// The day number (days since 1970-01-01) of FormatLocalDate's text; nothing for any other
    /// text. Two dates' numbers differ by the calendar days between them, across months,
    /// years and leap days alike.
    static std::optional<long long> DayNumber(std::string_view date);
    /// The day number of `t`'s local date.
    static long long LocalDayNumber(TimePoint t);
};

}  // namespace contrail
