#pragma once
// The pages of the menu scene, by their place in `MainMenuManager::m_Panels`. Pages that other
// parts of the game fill (plane selection, garage, settings) get an empty full-screen root from
// the menu, which shows and hides it; their builders are called once when the menu is built.
namespace contrail::menu::pages {

inline constexpr int kTitle = 0;
inline constexpr int kMode = 1;
inline constexpr int kGrade = 2;
inline constexpr int kMissionList = 3;
inline constexpr int kPlaneSelect = 4;
inline constexpr int kGarage = 5;
inline constexpr int kSettings = 6;
inline constexpr int kInformation = 7;
inline constexpr int kShop = 8;
/// The free flight's airport and aircraft choice, should it get one; free flight flies the
/// aircraft last chosen until then.
inline constexpr int kFreeFlight = 9;
inline constexpr int kSpare = 10;
inline constexpr int kCount = 11;

}  // namespace contrail::menu::pages
