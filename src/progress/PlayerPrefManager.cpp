/*
 * Reads and writes flight statistics, unlock and claimed-task marks and two settings in the
 * key-value store, one integer per key. The class holds no state of its own, so each getter asks
 * the store afresh. The three record setters compare first and keep the larger number, while the
 * others overwrite. Unlock and claim marks are written as 1 and read through Flag.
 */
#include "progress/PlayerPrefManager.h"

#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using engine::PlayerPrefs;

namespace {
int Int(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}
void Int(std::string_view key, int v) {
    PlayerPrefs::SetInt(key, v);
}
// A stored 2 or -1 reads as false; exactly 1 is needed.
bool Flag(std::string_view key) {
    return PlayerPrefs::GetInt(key) == 1;
}
// With 120 stored, 90 and 120 write nothing and 150 replaces it, so callers can pass the current
// value repeatedly without comparing first.
void KeepMax(std::string_view key, int v) {
    if (v > PlayerPrefs::GetInt(key)) PlayerPrefs::SetInt(key, v);
}
}  // namespace

void PlayerPrefManager::setJoystickState(int state) {
    Int(keys::JoystickState, state);
}
int PlayerPrefManager::getJoystickState() {
    return Int(keys::JoystickState);
}
// Compares with 1, whereas getJoystickState returns the raw number: a stored 2 gives false here
// and 2 there.
bool PlayerPrefManager::JoystickState(int) {
    return Flag(keys::JoystickState);
}
void PlayerPrefManager::setVibrationState(int state) {
    Int(keys::VibrationState, state);
}
int PlayerPrefManager::getVibrationState() {
    return Int(keys::VibrationState);
}
bool PlayerPrefManager::VibrationState(int) {
    return Flag(keys::VibrationState);
}

void PlayerPrefManager::setMaxFlyDistance(int distance) {
    KeepMax(keys::FlyDistance, distance);
}
int PlayerPrefManager::getMaxFlyDistance() {
    return Int(keys::FlyDistance);
}
void PlayerPrefManager::setMaxFlyHeight(int height) {
    KeepMax(keys::FlyHeight, height);
}
int PlayerPrefManager::getMaxFlyHeight() {
    return Int(keys::FlyHeight);
}
void PlayerPrefManager::setMaxCrash(int crashes) {
    KeepMax(keys::MaxCrash, crashes);
}
int PlayerPrefManager::getMaxCrash() {
    return Int(keys::MaxCrash);
}

void PlayerPrefManager::set200km2Min() {
    Int(keys::Speed200Km2Min, 1);
}
bool PlayerPrefManager::get200km2Min() {
    return Flag(keys::Speed200Km2Min);
}
// Overwrites, so the caller keeps the running count and can put it back to 0.
void PlayerPrefManager::setContinueLanding(int count) {
    Int(keys::ContinueLanding, count);
}
int PlayerPrefManager::getContinueLanding() {
    return Int(keys::ContinueLanding);
}
void PlayerPrefManager::setContinueMissionComplete(int count) {
    Int(keys::ContinueMissionComplete, count);
}
int PlayerPrefManager::getContinueMissionComplete() {
    return Int(keys::ContinueMissionComplete);
}
// Stored under MAX_FLIP but not compared: a lower count replaces a higher one.
void PlayerPrefManager::setFlipCount(int count) {
    Int(keys::MaxFlip, count);
}
int PlayerPrefManager::getFlipCount() {
    return Int(keys::MaxFlip);
}
void PlayerPrefManager::setAdWatchCount(int count) {
    Int(keys::AdWatch, count);
}
int PlayerPrefManager::getAdWatchCount() {
    return Int(keys::AdWatch);
}
void PlayerPrefManager::setFreeFlightCompleteCount(int count) {
    Int(keys::FreeFlightCompleteCount, count);
}
int PlayerPrefManager::getFreeFlightCompleteCount() {
    return Int(keys::FreeFlightCompleteCount);
}
// No function in this class writes 0 to this key, so calling it again changes nothing.
void PlayerPrefManager::setBelugaUnlock() {
    Int(keys::BelugaUnlock, 1);
}
bool PlayerPrefManager::getBelugaUnlock() {
    return Flag(keys::BelugaUnlock);
}
void PlayerPrefManager::setFighterUnlock() {
    Int(keys::FighterUnlock, 1);
}
bool PlayerPrefManager::getFighterUnlock() {
    return Flag(keys::FighterUnlock);
}
void PlayerPrefManager::setEnemyDestroyCounter(int count) {
    Int(keys::EnemyDestroy, count);
}
int PlayerPrefManager::getEnemyDestroyCounter() {
    return Int(keys::EnemyDestroy);
}
void PlayerPrefManager::setClaimedTask(int taskNo) {
    // The number becomes part of the key, so task 3 is stored as CLAIMED_TASK3 and claiming it
    // leaves other tasks alone.
    Int(keys::Family(keys::ClaimedTaskPrefix, taskNo), 1);
}
bool PlayerPrefManager::getClaimedTask(int taskNo) {
    return Flag(keys::Family(keys::ClaimedTaskPrefix, taskNo));
}

}  // namespace contrail
