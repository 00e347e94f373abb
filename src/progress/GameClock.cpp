/*
 * Tells the time from a replaceable source and converts instants to local date texts and back.
 * Formatting uses the device's time zone, while a text with an offset is read by integer
 * arithmetic alone, so it gives the same instant in any zone. The parsers move one shared cursor
 * through Digits and Expect and give up at the first mismatch.
 */
#include "progress/GameClock.h"

#include <cstdio>
#include <ctime>

namespace contrail {

namespace {

// A function-local static is built on first use, so the source can be set during static
// initialisation in any order.
std::function<GameClock::TimePoint()>& Source() {
    static std::function<GameClock::TimePoint()> source;
    return source;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and the result is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysIn(int y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `n` digits.
bool Digits(std::string_view s, size_t& i, int n, int& out) {
    // On failure the cursor and out are left half way, so callers must drop both.
    out = 0;
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool Expect(std::string_view s, size_t& i, char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

}  // namespace

GameClock::TimePoint GameClock::Now() {
    if (auto& s = Source()) return s();
    return std::chrono::system_clock::now();
}

void GameClock::SetSource(std::function<TimePoint()> source) {
    Source() = std::move(source);
}

std::string GameClock::FormatLocal(TimePoint t) {
    const std::time_t secs =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm tm{};
    localtime_r(&secs, &tm);
    // Seconds east of UTC, daylight saving included. The sign comes off before dividing so that
    // the minutes are not negative: -12600 prints as -03:30.
    long offset = tm.tm_gmtoff;
    const char sign = offset < 0 ? '-' : '+';
    if (offset < 0) offset = -offset;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld:%02ld", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, sign, offset / 3600,
                  (offset % 3600) / 60);
    return buf;
}

std::optional<GameClock::TimePoint> GameClock::ParseLocal(std::string_view s) {
    size_t i = 0;
    int y, mo, d, h, mi, se;
    if (!Digits(s, i, 4, y) || !Expect(s, i, '-') || !Digits(s, i, 2, mo) || !Expect(s, i, '-') ||
        !Digits(s, i, 2, d) || !Expect(s, i, ' ') || !Digits(s, i, 2, h) || !Expect(s, i, ':') ||
        !Digits(s, i, 2, mi) || !Expect(s, i, ':') || !Digits(s, i, 2, se))
        return std::nullopt;
    // The month is checked before DaysIn uses it as a table index. Second 60 passes and counts as
    // the start of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(DaysIn(y, static_cast<unsigned>(mo))) ||
        h > 23 || mi > 59 || se > 60)
        return std::nullopt;

    if (i == s.size()) {
        // No offset: local wall-clock time, as an older text would have been written.
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = se;
        // A negative value makes mktime work out whether daylight saving applied on that date.
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return std::chrono::system_clock::from_time_t(t);
    }

    int oh, om;
    if (!Expect(s, i, ' ') || i >= s.size() || (s[i] != '+' && s[i] != '-')) return std::nullopt;
    const int sign = s[i++] == '-' ? -1 : 1;
    if (!Digits(s, i, 2, oh) || !Expect(s, i, ':') || !Digits(s, i, 2, om) || i != s.size() ||
        oh > 18 || om > 59)
        return std::nullopt;
    const long long local =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400LL +
        h * 3600LL + mi * 60LL + se;
    // Local time east of UTC is ahead, so its offset is subtracted: 13:45:07 +02:00 is 11:45:07
    // UTC.
    const long long utc = local - sign * (oh * 3600LL + om * 60LL);
    return TimePoint(std::chrono::seconds(utc));
}

std::string GameClock::FormatLocalDate(TimePoint t) {
    return FormatLocal(t).substr(0, 10);
}

std::optional<long long> GameClock::DayNumber(std::string_view s) {
    size_t i = 0;
    int y, mo, d;
    if (!Digits(s, i, 4, y) || !Expect(s, i, '-') || !Digits(s, i, 2, mo) || !Expect(s, i, '-') ||
        !Digits(s, i, 2, d) || i != s.size())
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(DaysIn(y, static_cast<unsigned>(mo))))
        return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
}

long long GameClock::LocalDayNumber(TimePoint t) {
    // Going through the local text gives the player's calendar day: at 00:30 +02:00 the UTC date
    // is still the day before. The dereference relies on a year of four digits.
    return *DayNumber(FormatLocalDate(t));
}

}  // namespace contrail
