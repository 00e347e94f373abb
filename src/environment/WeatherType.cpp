/*
 * Converts weather types to names and back through one table, which also supplies the printed
 * list.
 */
#include "environment/WeatherType.h"

#include <array>

namespace contrail {

namespace {
// Indexed by enum value, so the order must match WeatherType; too few names would still compile,
// leaving empty entries at the end.
constexpr std::array<std::string_view, kWeatherTypeCount> kNames = {
    "sunny", "evening", "night", "thunder-night", "foggy", "day-thunder"};
}

std::string_view WeatherName(WeatherType type) {
    const int i = static_cast<int>(type);
    // A value cast from outside 0 to 5 gives an empty view.
    return i >= 0 && i < kWeatherTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<WeatherType> WeatherFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<WeatherType>(i);
    return std::nullopt;
}

std::string WeatherNameList() {
    std::string out;
    for (std::string_view n : kNames) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

}  // namespace contrail
