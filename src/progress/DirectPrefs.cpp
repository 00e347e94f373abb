/*
 * Maps typed getters and setters onto keys in PlayerPrefs and keeps no state of its own, so a read
 * goes to the store each time. Integer setters go through IntFlushed, which saves at once; the
 * volume and sign-in date setters call Save themselves. Skins, grid cells and sign-in days use one
 * key per number, built by keys::Family, and of these the sign-in days are range-checked.
 */
#include "progress/DirectPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using engine::PlayerPrefs;

namespace {
void IntFlushed(std::string_view key, int v) {
    PlayerPrefs::SetInt(key, v);
    PlayerPrefs::Save();
}
// Tested before a key is built, so a day outside the week never reaches the store: 6 passes, 7 and
// -1 do not.
bool ValidDay(int day) {
    return day >= 0 && day < keys::kCheckInDays;
}
}  // namespace

// The default of 1 applies to a key that was never written; a stored 0 is returned as 0, so muted
// music stays muted.
float DirectPrefs::GetMusicVolume() {
    return PlayerPrefs::GetFloat(keys::GameMusicValue, 1.f);
}
void DirectPrefs::SetMusicVolume(float volume) {
    PlayerPrefs::SetFloat(keys::GameMusicValue, volume);
    PlayerPrefs::Save();
}
float DirectPrefs::GetSoundVolume() {
    return PlayerPrefs::GetFloat(keys::GameSoundValue, 1.f);
}
void DirectPrefs::SetSoundVolume(float volume) {
    PlayerPrefs::SetFloat(keys::GameSoundValue, volume);
    PlayerPrefs::Save();
}

int DirectPrefs::GetCheckDayCount() {
    return PlayerPrefs::GetInt(keys::CheckDayCount, 0);
}
void DirectPrefs::SetCheckDayCount(int days) {
    IntFlushed(keys::CheckDayCount, days);
}
std::string DirectPrefs::GetCheckDay() {
    return PlayerPrefs::GetString(keys::CheckDay, "");
}
void DirectPrefs::SetCheckDay(const std::string& date) {
    PlayerPrefs::SetString(keys::CheckDay, date);
    PlayerPrefs::Save();
}
int DirectPrefs::GetCheckInRecord(int day) {
    if (!ValidDay(day)) return 0;
    return PlayerPrefs::GetInt(keys::Family(keys::CheckInRecordPrefix, day), 0);
}
bool DirectPrefs::SetCheckInRecord(int day, int state) {
    if (!ValidDay(day)) {
        engine::Log::Warning("sign-in: day " + std::to_string(day) +
                             " is outside the week; not stored");
        return false;
    }
    IntFlushed(keys::Family(keys::CheckInRecordPrefix, day), state);
    // True means the day was accepted; the outcome of the flush is not reported.
    return true;
}

int DirectPrefs::GetSkinState(int skinId) {
    return PlayerPrefs::GetInt(keys::Family(keys::DovraItemSkinPrefix, skinId), 0);
}
void DirectPrefs::SetSkinState(int skinId, int state) {
    IntFlushed(keys::Family(keys::DovraItemSkinPrefix, skinId), state);
}
int DirectPrefs::GetCurrentSkin() {
    return PlayerPrefs::GetInt(keys::CurrentDovraSkinNum);
}
void DirectPrefs::SetCurrentSkin(int skinId) {
    IntFlushed(keys::CurrentDovraSkinNum, skinId);
}

// Exactly 1 counts as opened; a cell never written reads as 0 and so as closed.
bool DirectPrefs::GetGridBoxOpened(int cell) {
    return PlayerPrefs::GetInt(keys::Family(keys::GirdBoxPrefix, cell), 0) == 1;
}
void DirectPrefs::SetGridBoxOpened(int cell) {
    IntFlushed(keys::Family(keys::GirdBoxPrefix, cell), 1);
}

// The whole text must match, so an absent or different value counts as not accepted.
bool DirectPrefs::GetPrivacyAgreed() {
    return PlayerPrefs::GetString(keys::PrivacyPolicy) == keys::PrivacyPolicyAgreed;
}
void DirectPrefs::SetPrivacyAgreed() {
    PlayerPrefs::SetString(keys::PrivacyPolicy, keys::PrivacyPolicyAgreed);
}

// "Not done yet" is exactly 0, so any other value counts as done.
bool DirectPrefs::GetFirstDovraDone() {
    return PlayerPrefs::GetInt(keys::FirstDovraValue) != 0;
}
void DirectPrefs::SetFirstDovraDone() {
    IntFlushed(keys::FirstDovraValue, 1);
}

}  // namespace contrail
