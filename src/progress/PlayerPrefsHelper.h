#pragma once
// Typed accessors for the settings, menu selection, currencies, progress marks and first-run,
// tutorial and consent flags. Flags read as true only for a stored 1 (IS_LEVEL_SELECT: any
// non-zero value). Writes here are not flushed; the store flushes when the app pauses or closes.
#include <string>

namespace contrail {

class PlayerPrefsHelper {
public:
    PlayerPrefsHelper() = delete;

    // Settings
    static void setJoystickState(int state);
    static int getJoystickState();
    /// Whether the stored scheme is 1 (the on-screen stick); the argument plays no part.
    static bool JoystickState(int state);
    static void setSound(bool on);
    static bool getSound();
    static void setMusic(bool on);
    static bool getMusic();
    static void setVibrationState(int state);
    static int getVibrationState();
    static bool VibrationState(int state);
    static void setGraphicQuality(int level);
    static int getGraphicQuality();

    // Selection and navigation in the menus
    static void setAeroplane(int index);
    static int getAeroplane();
    static void setCurrentMission(int mission);
    static int getCurrentMission();
    static void setMissionIndex(int index);
    static int getMissionIndex();
    static void setMissionType(int index);
    static int getMissionType();
    static void setActivePanel(int index);
    static int getActivePanel();
    static void SetPrevPanel(int panel);
    static int GetPrevPanel();
    static void setActiveGrade(int index);
    static int getActiveGrade();
    static void setGrade1LastMission(int lastMission);
    static void setGrade2LastMission(int lastMission);
    static void setGrade3LastMission(int lastMission);
    static void setGrade4LastMission(int lastMission);
    static void setGrade5LastMission(int lastMission);
    static int getLastMissionPlayedGrade1();
    static int getLastMissionPlayedGrade2();
    static int getLastMissionPlayedGrade3();
    static int getLastMissionPlayedGrade4();
    static int getLastMissionPlayedGrade5();
    static void setIsLevelSelectBool(bool value);
    static bool getIsLevelSelectBool();
    static void setXPos(float position);
    static float getXPos();
    static void setCurrentMissionName(const std::string& name);
    static std::string getCurrentMissionName();
    static void setMissionLockIndex(int index);
    static int getMissionLockIndex();

    // Currencies and progress
    static void SetCoins(int coins);
    static int GetCoins();
    static void SetGold(int gold);
    static int GetGold();
    static void setXPLevel(int XPPoints);
    static int getXPLevel();
    static void setIndex(int index);
    static int getIndex();
    static void setMissionCompleteCounter(int counter);
    static int getMissionCompleteCounter();

    // First run, version, tutorials and consent
    static void setGameOpen();  // always writes 1
    static bool getGameOpen();
    static void setGameOpenCount(int count);
    static int getGameOpenCount();
    static void setMenuTutorialVisit(bool visited);
    static bool getIsMenuTurorialVisit();
    static void setSwipeTutorialVisit(bool visited);
    static bool getIsSwipeTurorialVisit();
    static void setGameVersion(float version);
    static float getGameVersion();
    static void setAdMobConsent(int consent);
    static int getAdMobConsent();
    static void setAdMobGDPRPromptOpen(bool open);
    static bool getAdMobGDPRPromptOpen();
};

}  // namespace contrail
