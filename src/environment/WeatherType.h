#pragma once
// The six looks a flight can have, and the names the command line and the mission layouts use.
#include <optional>
#include <string>
#include <string_view>

namespace contrail {

enum class WeatherType {
    SunnyWeather = 0,
    EveningWeather = 1,
    NightWeather = 2,
    ThunderNightWeather = 3,
    FoggyWeather = 4,
    DayThunderWeather = 5,
};

inline constexpr int kWeatherTypeCount = 6;

/// "sunny", "evening", "night", "thunder-night", "foggy", "day-thunder".
std::string_view WeatherName(WeatherType type);
/// The type of a name as above; nothing for any other text.
std::optional<WeatherType> WeatherFromName(std::string_view name);
/// Every name, in type order, joined by ", " (for --help and error messages).
std::string WeatherNameList();

/// True for the two types that rain and flash.
inline bool IsThunderWeather(WeatherType t) {
    return t == WeatherType::ThunderNightWeather || t == WeatherType::DayThunderWeather;
}
/// True for the two types that light the airports and the aircraft's navigation lights.
inline bool IsNightWeather(WeatherType t) {
    return t == WeatherType::NightWeather || t == WeatherType::ThunderNightWeather;
}

}  // namespace contrail
