#pragma once
// The keys that their owners read and write directly (volumes, sign-in, skins, lucky grid,
// privacy consent, the main panel's first run), wrapped so that every owner uses the same
// key text and the same flush rule: volume, sign-in, skin and grid writes reach the disk at once.
#include <string>

namespace contrail {

class DirectPrefs {
public:
    DirectPrefs() = delete;

    // Music player volumes, 0 to 1; a never-written volume reads as full.
    static float GetMusicVolume();
    static void SetMusicVolume(float volume);
    static float GetSoundVolume();
    static void SetSoundVolume(float volume);

    // Daily sign-in. Days run 0 to 6; any other day is refused with a log line and reads 0.
    static int GetCheckDayCount();
    static void SetCheckDayCount(int days);
    static std::string GetCheckDay();
    static void SetCheckDay(const std::string& date);
    static int GetCheckInRecord(int day);  // 0 open, 1 a later day, 2 signed
    static bool SetCheckInRecord(int day, int state);

    // Skins: 0 not owned, 1 owned, 2 in use.
    static int GetSkinState(int skinId);
    static void SetSkinState(int skinId, int state);
    static int GetCurrentSkin();
    static void SetCurrentSkin(int skinId);

    // Lucky grid: 1 once the cell has been opened.
    static bool GetGridBoxOpened(int cell);
    static void SetGridBoxOpened(int cell);

    // Privacy policy screen: accepted once it holds "Agreed".
    static bool GetPrivacyAgreed();
    static void SetPrivacyAgreed();

    // The main panel's first-run set-up (stamina filled, refill clock started) has been done.
    static bool GetFirstDovraDone();
    static void SetFirstDovraDone();
};

}  // namespace contrail
