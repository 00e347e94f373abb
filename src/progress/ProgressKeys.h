#pragma once
// Every key the game stores, in one place. Keys are case-sensitive and used exactly as
// written here, spaces included; other code names keys only through these constants.
#include <string>
#include <string_view>

namespace contrail::keys {

// Settings
inline constexpr std::string_view JoystickState = "Joystick_State";
inline constexpr std::string_view SoundState = "Sound_State";
inline constexpr std::string_view MusicState = "Music_State";
inline constexpr std::string_view VibrationState = "Vibration_State";
inline constexpr std::string_view GraphicQuality = "Graphic_Quailty";
inline constexpr std::string_view GameMusicValue = "GameMusicValue";  // float, reads 1.0 when unset
inline constexpr std::string_view GameSoundValue = "GameSoundValue";  // float, reads 1.0 when unset
// Desktop settings beside the phone's: the volume of the whole game (float, 1.0 when unset) and
// full screen (int bool).
inline constexpr std::string_view GameMasterValue = "GameMasterValue";
inline constexpr std::string_view FullScreen = "FULL_SCREEN";

// Selection and navigation in the menus
inline constexpr std::string_view AeroplaneIndex = "AEROPLANE_INDEX";
inline constexpr std::string_view MissionNo = "MISSION_NO";
inline constexpr std::string_view MissionIndex = "MISSION_INDEX";
inline constexpr std::string_view MissionType = "MISSION_TYPE";
inline constexpr std::string_view ActivePanel = "ACTIVE_PANEL";
inline constexpr std::string_view PrevIndex = "Prev Index";
inline constexpr std::string_view ActiveGrade = "ACTIVE_GRADE";
inline constexpr std::string_view LastMissionPlayedGrade1 = "LAST_MISSION_PLAYED_GRADE_1";
inline constexpr std::string_view LastMissionPlayedGrade2 = "LAST_MISSION_PLAYED_GRADE_2";
inline constexpr std::string_view LastMissionPlayedGrade3 = "LAST_MISSION_PLAYED_GRADE_3";
inline constexpr std::string_view LastMissionPlayedGrade4 = "LAST_MISSION_PLAYED_GRADE_4";
inline constexpr std::string_view LastMissionPlayedGrade5 = "LAST_MISSION_PLAYED_GRADE_5";
/// The family of the five above: the prefix and the grade from 1 ("LAST_MISSION_PLAYED_GRADE_3").
inline constexpr std::string_view LastMissionPlayedGradePrefix = "LAST_MISSION_PLAYED_GRADE_";
inline constexpr std::string_view IsLevelSelect = "IS_LEVEL_SELECT";
inline constexpr std::string_view XposContent = "XPOS_CONTENT";
inline constexpr std::string_view CurrentMissionName = "Current Mission Name";
inline constexpr std::string_view MissionLockIndex = "Mission Lock Index";

// Currencies and progress
inline constexpr std::string_view Wallet = "New_OrvantaCoins";
inline constexpr std::string_view Coins = "COINS";
inline constexpr std::string_view Gold = "GOLD";
inline constexpr std::string_view XpLevel = "XP_LEVEL";
inline constexpr std::string_view Brawns = "Brawns";
inline constexpr std::string_view BrawnsTime = "BrawnsTime";
inline constexpr std::string_view Index = "Index";
inline constexpr std::string_view MissionCompleteCounter = "MISSION_COMPLETE_COUNTER";
// string: the catalogue changes of won missions whose coins and experience are committed but
// whose records may not be on disk yet (JSON); finished at the next start. Empty when none.
inline constexpr std::string_view PendingSettlement = "PENDING_SETTLEMENT";

// First run, version, tutorials and consent
inline constexpr std::string_view GameOpenFirstTime = "GAME_OPEN_FIRST_TIME";
inline constexpr std::string_view GameOpenCount = "GAME_OPEN_COUNT";
inline constexpr std::string_view MainMenuTutorial = "MAIN_MENU_TUTORIAL";
inline constexpr std::string_view SwipeTutorial = "SWIPE_TUTORIAL";
inline constexpr std::string_view GameVersion = "Game Version";
inline constexpr std::string_view AdMobGdprConsent = "AD_MOB_GDPR_CONSENT";
inline constexpr std::string_view AdMobPromptOpen = "AD_MOB_PROMPT_OPEN";
inline constexpr std::string_view PrivacyPolicy = "Agree to the privacy policy";  // string
inline constexpr std::string_view PrivacyPolicyAgreed = "Agreed";  // its value once accepted
inline constexpr std::string_view FirstDovraValue = "FirstDovraValue";

// Statistics for the daily tasks
inline constexpr std::string_view FlyDistance = "FLY_DISTANCE";
inline constexpr std::string_view FlyHeight = "FLY_HEIGHT";
inline constexpr std::string_view MaxCrash = "MAX_CRASH";
inline constexpr std::string_view Speed200Km2Min = "SPEED200KM2MIN";
inline constexpr std::string_view ContinueLanding = "CONTINUE_LANDING";
inline constexpr std::string_view ContinueMissionComplete = "CONTINUE_MISSION_COMPLETE";
inline constexpr std::string_view MaxFlip = "MAX_FLIP";
inline constexpr std::string_view AdWatch = "AD_WATCH";
inline constexpr std::string_view FreeFlightCompleteCount = "FREE_FLIGHT_COMPLETE_COUNT";
inline constexpr std::string_view BelugaUnlock = "BELUGA_UNLOCK";
inline constexpr std::string_view FighterUnlock = "FIGHTER_UNLOCK";
inline constexpr std::string_view EnemyDestroy = "ENEMY_DESTROY";
inline constexpr std::string_view ClaimedTaskPrefix = "CLAIMED_TASK";

// Daily sign-in, skins and the lucky grid
inline constexpr std::string_view CheckDayCount = "checkDayCount";
inline constexpr std::string_view CheckDay = "checkDay";
inline constexpr std::string_view CheckInRecordPrefix = "CheckInRecord";
inline constexpr int kCheckInDays = 7;  // days 0 to 6; there is never an eighth key
inline constexpr std::string_view DovraItemSkinPrefix = "DovraItemSkin";
inline constexpr std::string_view CurrentDovraSkinNum = "CurrentDovraSkinNum";
inline constexpr std::string_view GirdBoxPrefix = "GirdBox";

/// A key of a family: the prefix followed directly by the decimal number ("CheckInRecord0").
inline std::string Family(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace contrail::keys
