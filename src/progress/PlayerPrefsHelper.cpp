/*
 * Gives typed access to the key-value store, with one key behind each getter and setter pair.
 * Nothing is cached: a setter hands its value straight to the store and a getter asks the store
 * again, so callers here and in PlayerPrefManager share the joystick and vibration values. Whole
 * numbers pass through Int and most yes/no values through Flag, while floats and strings call the
 * store directly. No setter checks ranges, so callers must pass values that their readers can
 * handle.
 */
#include "progress/PlayerPrefsHelper.h"

#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using engine::PlayerPrefs;

namespace {
// The two Int overloads are told apart by argument count: a key alone reads, a key and a number
// writes.
int Int(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}
void Int(std::string_view key, int v) {
    PlayerPrefs::SetInt(key, v);
}
// A flag is on only when it holds exactly 1: a 2 left by some other writer reads as off.
bool Flag(std::string_view key) {
    return PlayerPrefs::GetInt(key) == 1;
}
// Writes just 1 or 0, which the one-argument Flag above turns back into the same bool.
void Flag(std::string_view key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
}
}  // namespace

void PlayerPrefsHelper::setJoystickState(int state) {
    Int(keys::JoystickState, state);
}
int PlayerPrefsHelper::getJoystickState() {
    return Int(keys::JoystickState);
}
// The parameter is unnamed because the result depends on the store alone; a stored 2 gives false
// although getJoystickState returns 2.
bool PlayerPrefsHelper::JoystickState(int) {
    return Flag(keys::JoystickState);
}
void PlayerPrefsHelper::setSound(bool on) {
    Flag(keys::SoundState, on);
}
bool PlayerPrefsHelper::getSound() {
    return Flag(keys::SoundState);
}
void PlayerPrefsHelper::setMusic(bool on) {
    Flag(keys::MusicState, on);
}
bool PlayerPrefsHelper::getMusic() {
    return Flag(keys::MusicState);
}
// Takes an int rather than a bool, so values other than 1 can be stored; VibrationState reports
// those as false.
void PlayerPrefsHelper::setVibrationState(int state) {
    Int(keys::VibrationState, state);
}
int PlayerPrefsHelper::getVibrationState() {
    return Int(keys::VibrationState);
}
bool PlayerPrefsHelper::VibrationState(int) {
    return Flag(keys::VibrationState);
}
// The key behind this is spelled "Graphic_Quailty"; changing that spelling would leave values
// already saved under it unread.
void PlayerPrefsHelper::setGraphicQuality(int level) {
    Int(keys::GraphicQuality, level);
}
int PlayerPrefsHelper::getGraphicQuality() {
    return Int(keys::GraphicQuality);
}

void PlayerPrefsHelper::setAeroplane(int index) {
    Int(keys::AeroplaneIndex, index);
}
int PlayerPrefsHelper::getAeroplane() {
    return Int(keys::AeroplaneIndex);
}
// Held under MISSION_NO, apart from the MISSION_INDEX value below; setting one leaves the other
// unchanged.
void PlayerPrefsHelper::setCurrentMission(int mission) {
    Int(keys::MissionNo, mission);
}
int PlayerPrefsHelper::getCurrentMission() {
    return Int(keys::MissionNo);
}
void PlayerPrefsHelper::setMissionIndex(int index) {
    Int(keys::MissionIndex, index);
}
int PlayerPrefsHelper::getMissionIndex() {
    return Int(keys::MissionIndex);
}
void PlayerPrefsHelper::setMissionType(int index) {
    Int(keys::MissionType, index);
}
int PlayerPrefsHelper::getMissionType() {
    return Int(keys::MissionType);
}
void PlayerPrefsHelper::setActivePanel(int index) {
    Int(keys::ActivePanel, index);
}
int PlayerPrefsHelper::getActivePanel() {
    return Int(keys::ActivePanel);
}
// setActivePanel does not update this value, so the caller must store the panel being left as a
// separate step.
void PlayerPrefsHelper::SetPrevPanel(int panel) {
    Int(keys::PrevIndex, panel);
}
int PlayerPrefsHelper::GetPrevPanel() {
    return Int(keys::PrevIndex);
}
void PlayerPrefsHelper::setActiveGrade(int index) {
    Int(keys::ActiveGrade, index);
}
int PlayerPrefsHelper::getActiveGrade() {
    return Int(keys::ActiveGrade);
}
// The five grades have a key each, so storing the last mission of one grade leaves the others as
// they were; the caller picks the function that matches the grade.
void PlayerPrefsHelper::setGrade1LastMission(int m) {
    Int(keys::LastMissionPlayedGrade1, m);
}
void PlayerPrefsHelper::setGrade2LastMission(int m) {
    Int(keys::LastMissionPlayedGrade2, m);
}
void PlayerPrefsHelper::setGrade3LastMission(int m) {
    Int(keys::LastMissionPlayedGrade3, m);
}
void PlayerPrefsHelper::setGrade4LastMission(int m) {
    Int(keys::LastMissionPlayedGrade4, m);
}
void PlayerPrefsHelper::setGrade5LastMission(int m) {
    Int(keys::LastMissionPlayedGrade5, m);
}
int PlayerPrefsHelper::getLastMissionPlayedGrade1() {
    return Int(keys::LastMissionPlayedGrade1);
}
int PlayerPrefsHelper::getLastMissionPlayedGrade2() {
    return Int(keys::LastMissionPlayedGrade2);
}
int PlayerPrefsHelper::getLastMissionPlayedGrade3() {
    return Int(keys::LastMissionPlayedGrade3);
}
int PlayerPrefsHelper::getLastMissionPlayedGrade4() {
    return Int(keys::LastMissionPlayedGrade4);
}
int PlayerPrefsHelper::getLastMissionPlayedGrade5() {
    return Int(keys::LastMissionPlayedGrade5);
}
void PlayerPrefsHelper::setIsLevelSelectBool(bool value) {
    // Writes 1 or 0, although the getter below accepts any non-zero number.
    Flag(keys::IsLevelSelect, value);
}
// The one flag that reads any non-zero value as true.
bool PlayerPrefsHelper::getIsLevelSelectBool() {
    return Int(keys::IsLevelSelect) != 0;
}
void PlayerPrefsHelper::setXPos(float position) {
    PlayerPrefs::SetFloat(keys::XposContent, position);
}
float PlayerPrefsHelper::getXPos() {
    return PlayerPrefs::GetFloat(keys::XposContent);
}
void PlayerPrefsHelper::setCurrentMissionName(const std::string& name) {
    PlayerPrefs::SetString(keys::CurrentMissionName, name);
}
std::string PlayerPrefsHelper::getCurrentMissionName() {
    return PlayerPrefs::GetString(keys::CurrentMissionName);
}
void PlayerPrefsHelper::setMissionLockIndex(int index) {
    Int(keys::MissionLockIndex, index);
}
int PlayerPrefsHelper::getMissionLockIndex() {
    return Int(keys::MissionLockIndex);
}

// Replaces the balance rather than adding to it: to spend 200 of 500, the caller reads 500 and
// writes 300. The number is stored as given, so the caller must check the balance first.
void PlayerPrefsHelper::SetCoins(int coins) {
    Int(keys::Coins, coins);
}
int PlayerPrefsHelper::GetCoins() {
    return Int(keys::Coins);
}
void PlayerPrefsHelper::SetGold(int gold) {
    Int(keys::Gold, gold);
}
int PlayerPrefsHelper::GetGold() {
    return Int(keys::Gold);
}
// Holds the experience total, not a level number: 350 here means level 2 in the pilot level table.
void PlayerPrefsHelper::setXPLevel(int XPPoints) {
    Int(keys::XpLevel, XPPoints);
}
int PlayerPrefsHelper::getXPLevel() {
    return Int(keys::XpLevel);
}
void PlayerPrefsHelper::setIndex(int index) {
    Int(keys::Index, index);
}
int PlayerPrefsHelper::getIndex() {
    return Int(keys::Index);
}
void PlayerPrefsHelper::setMissionCompleteCounter(int counter) {
    Int(keys::MissionCompleteCounter, counter);
}
int PlayerPrefsHelper::getMissionCompleteCounter() {
    return Int(keys::MissionCompleteCounter);
}

// Takes no argument because the mark goes one way; no function in this class sets it back to 0.
void PlayerPrefsHelper::setGameOpen() {
    Int(keys::GameOpenFirstTime, 1);
}
bool PlayerPrefsHelper::getGameOpen() {
    return Flag(keys::GameOpenFirstTime);
}
void PlayerPrefsHelper::setGameOpenCount(int count) {
    Int(keys::GameOpenCount, count);
}
int PlayerPrefsHelper::getGameOpenCount() {
    return Int(keys::GameOpenCount);
}
void PlayerPrefsHelper::setMenuTutorialVisit(bool visited) {
    Flag(keys::MainMenuTutorial, visited);
}
// The name is spelled differently from its setter's, but both use the MAIN_MENU_TUTORIAL key.
bool PlayerPrefsHelper::getIsMenuTurorialVisit() {
    return Flag(keys::MainMenuTutorial);
}
void PlayerPrefsHelper::setSwipeTutorialVisit(bool visited) {
    Flag(keys::SwipeTutorial, visited);
}
bool PlayerPrefsHelper::getIsSwipeTurorialVisit() {
    return Flag(keys::SwipeTutorial);
}
void PlayerPrefsHelper::setGameVersion(float version) {
    PlayerPrefs::SetFloat(keys::GameVersion, version);
}
float PlayerPrefsHelper::getGameVersion() {
    return PlayerPrefs::GetFloat(keys::GameVersion);
}
// An int, so it can hold more than two answers. Whether the prompt is open is a separate flag that
// this call does not change.
void PlayerPrefsHelper::setAdMobConsent(int consent) {
    Int(keys::AdMobGdprConsent, consent);
}
int PlayerPrefsHelper::getAdMobConsent() {
    return Int(keys::AdMobGdprConsent);
}
void PlayerPrefsHelper::setAdMobGDPRPromptOpen(bool open) {
    Flag(keys::AdMobPromptOpen, open);
}
bool PlayerPrefsHelper::getAdMobGDPRPromptOpen() {
    return Flag(keys::AdMobPromptOpen);
}

}  // namespace contrail
