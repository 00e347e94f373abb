/*
 * Checks the contract between the progress accessors and the key-value store: which key each one
 * uses, what it reads before anything was written, and when a write reaches the disk. Tables pair
 * a key with a setter and a getter, and the tests loop over them, going through the accessor on
 * one side and through PlayerPrefs directly on the other, so a wrong key cannot cancel itself out.
 * Separate tests cover flags, maximum values and numbered keys. The flush tests depend on the
 * store being clean first, since they look only at whether unsaved changes remain.
 */
#include <functional>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "progress/DirectPrefs.h"
#include "progress/PlayerPrefManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressKeys.h"

using contrail::DirectPrefs;
using contrail::PlayerPrefManager;
using contrail::PlayerPrefsHelper;
using engine::PlayerPrefs;

namespace {

using StoredKeys = progress_test::ProgressTest;

// Every int accessor pair with the exact key text it must use. Written by the setter, read
// back raw from the store, and the other way round.
struct IntKey {
    // The setter and getter are kept as std::function, so one loop can drive static methods of
    // both helper classes.
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
};

std::vector<IntKey> IntKeys() {
    using H = PlayerPrefsHelper;
    using M = PlayerPrefManager;
    // The texts must match letter for letter, unusual spellings and mixed case included, because a
    // changed key would no longer find values already saved. The joystick and vibration keys
    // appear twice since both classes read and write the same entry.
    return {
        {"Joystick_State", H::setJoystickState, H::getJoystickState},
        {"Joystick_State", M::setJoystickState, M::getJoystickState},
        {"Vibration_State", H::setVibrationState, H::getVibrationState},
        {"Vibration_State", M::setVibrationState, M::getVibrationState},
        {"Graphic_Quailty", H::setGraphicQuality, H::getGraphicQuality},
        {"AEROPLANE_INDEX", H::setAeroplane, H::getAeroplane},
        {"MISSION_NO", H::setCurrentMission, H::getCurrentMission},
        {"MISSION_INDEX", H::setMissionIndex, H::getMissionIndex},
        {"MISSION_TYPE", H::setMissionType, H::getMissionType},
        {"ACTIVE_PANEL", H::setActivePanel, H::getActivePanel},
        {"Prev Index", H::SetPrevPanel, H::GetPrevPanel},
        {"ACTIVE_GRADE", H::setActiveGrade, H::getActiveGrade},
        {"LAST_MISSION_PLAYED_GRADE_1", H::setGrade1LastMission, H::getLastMissionPlayedGrade1},
        {"LAST_MISSION_PLAYED_GRADE_2", H::setGrade2LastMission, H::getLastMissionPlayedGrade2},
        {"LAST_MISSION_PLAYED_GRADE_3", H::setGrade3LastMission, H::getLastMissionPlayedGrade3},
        {"LAST_MISSION_PLAYED_GRADE_4", H::setGrade4LastMission, H::getLastMissionPlayedGrade4},
        {"LAST_MISSION_PLAYED_GRADE_5", H::setGrade5LastMission, H::getLastMissionPlayedGrade5},
        {"Mission Lock Index", H::setMissionLockIndex, H::getMissionLockIndex},
        {"COINS", H::SetCoins, H::GetCoins},
        {"GOLD", H::SetGold, H::GetGold},
        {"XP_LEVEL", H::setXPLevel, H::getXPLevel},
        {"Index", H::setIndex, H::getIndex},
        {"MISSION_COMPLETE_COUNTER", H::setMissionCompleteCounter, H::getMissionCompleteCounter},
        {"GAME_OPEN_COUNT", H::setGameOpenCount, H::getGameOpenCount},
        {"AD_MOB_GDPR_CONSENT", H::setAdMobConsent, H::getAdMobConsent},
        {"CONTINUE_LANDING", M::setContinueLanding, M::getContinueLanding},
        {"CONTINUE_MISSION_COMPLETE", M::setContinueMissionComplete, M::getContinueMissionComplete},
        {"MAX_FLIP", M::setFlipCount, M::getFlipCount},
        {"AD_WATCH", M::setAdWatchCount, M::getAdWatchCount},
        {"FREE_FLIGHT_COMPLETE_COUNT", M::setFreeFlightCompleteCount,
         M::getFreeFlightCompleteCount},
        {"ENEMY_DESTROY", M::setEnemyDestroyCounter, M::getEnemyDestroyCounter},
        {"FLY_DISTANCE", M::setMaxFlyDistance, M::getMaxFlyDistance},
        {"FLY_HEIGHT", M::setMaxFlyHeight, M::getMaxFlyHeight},
        {"MAX_CRASH", M::setMaxCrash, M::getMaxCrash},
    };
}

// Flags with a bool setter and a getter that is true only for a stored 1.
struct FlagKey {
    // As in IntKey, but set takes a bool. For setters without an argument the value is ignored, so
    // a false passed to those rows writes 1 as well.
    const char* key;
    std::function<void(bool)> set;
    std::function<bool()> get;
};

std::vector<FlagKey> FlagKeys() {
    using H = PlayerPrefsHelper;
    using M = PlayerPrefManager;
    // Wraps a setter that takes nothing so that it fits the table. The function pointer is
    // captured by value, because f is gone once always returns.
    auto always = [](void (*f)()) { return [f](bool) { f(); }; };
    // JoystickState and VibrationState take a number, and these rows expect the answer to follow
    // the stored value with the 0, 1 or 5 passed here. Their setters store a number, so a true
    // arrives as 1.
    return {
        {"Sound_State", H::setSound, H::getSound},
        {"Music_State", H::setMusic, H::getMusic},
        {"MAIN_MENU_TUTORIAL", H::setMenuTutorialVisit, H::getIsMenuTurorialVisit},
        {"SWIPE_TUTORIAL", H::setSwipeTutorialVisit, H::getIsSwipeTurorialVisit},
        {"AD_MOB_PROMPT_OPEN", H::setAdMobGDPRPromptOpen, H::getAdMobGDPRPromptOpen},
        {"GAME_OPEN_FIRST_TIME", always(H::setGameOpen), H::getGameOpen},
        {"SPEED200KM2MIN", always(M::set200km2Min), M::get200km2Min},
        {"BELUGA_UNLOCK", always(M::setBelugaUnlock), M::getBelugaUnlock},
        {"FIGHTER_UNLOCK", always(M::setFighterUnlock), M::getFighterUnlock},
        {"CLAIMED_TASK7", [](bool) { M::setClaimedTask(7); }, [] { return M::getClaimedTask(7); }},
        {"Joystick_State", H::setJoystickState, [] { return H::JoystickState(0); }},
        {"Joystick_State", M::setJoystickState, [] { return M::JoystickState(5); }},
        {"Vibration_State", H::setVibrationState, [] { return H::VibrationState(1); }},
        {"Vibration_State", M::setVibrationState, [] { return M::VibrationState(0); }},
    };
}

TEST_F(StoredKeys, AFreshInstallReadsZeroEmptyOrFullVolume) {
    for (const IntKey& k : IntKeys()) EXPECT_EQ(k.get(), 0) << k.key;
    for (const FlagKey& k : FlagKeys()) EXPECT_FALSE(k.get()) << k.key;
    EXPECT_FALSE(PlayerPrefsHelper::getIsLevelSelectBool());
    EXPECT_EQ(PlayerPrefsHelper::getXPos(), 0.f);
    EXPECT_EQ(PlayerPrefsHelper::getGameVersion(), 0.f);
    EXPECT_EQ(PlayerPrefsHelper::getCurrentMissionName(), "");
    // Volume is the exception to reading zero: a player who never opened the settings must hear
    // sound, so a missing key gives 1.
    EXPECT_EQ(DirectPrefs::GetMusicVolume(), 1.f);
    EXPECT_EQ(DirectPrefs::GetSoundVolume(), 1.f);
    EXPECT_EQ(DirectPrefs::GetCheckDayCount(), 0);
    EXPECT_EQ(DirectPrefs::GetCheckDay(), "");
    for (int day = 0; day < 7; ++day) EXPECT_EQ(DirectPrefs::GetCheckInRecord(day), 0);
    EXPECT_EQ(DirectPrefs::GetSkinState(3), 0);
    EXPECT_EQ(DirectPrefs::GetCurrentSkin(), 0);
    EXPECT_FALSE(DirectPrefs::GetGridBoxOpened(4));
    EXPECT_FALSE(DirectPrefs::GetPrivacyAgreed());
    EXPECT_FALSE(DirectPrefs::GetFirstDovraDone());
    EXPECT_EQ(contrail::BrawnManager::Instance().Coins(), 0);
    EXPECT_EQ(contrail::BrawnManager::Instance().Brawns(), 0);
    EXPECT_EQ(contrail::BrawnManager::Instance().GetBrawnsTime(), "");
}

TEST_F(StoredKeys, IntAccessorsUseTheirExactKeyText) {
    // Each row uses a new number, starting at 42, so a row cannot pass on a value left behind by
    // another row with the same key.
    int value = 41;
    for (const IntKey& k : IntKeys()) {
        ++value;
        // The maximum setters in the table store only a value above the present one. They pass
        // here because the key is still unwritten and the number is positive.
        k.set(value);
        EXPECT_EQ(PlayerPrefs::GetInt(k.key), value) << k.key;
        // Changes the key behind the accessor, so the getter must read the store each time and not
        // return what was last set.
        PlayerPrefs::SetInt(k.key, value + 1000);
        EXPECT_EQ(k.get(), value + 1000) << k.key;
    }
}

TEST_F(StoredKeys, OtherAccessorsUseTheirExactKeyText) {
    PlayerPrefsHelper::setXPos(-312.5f);
    // Exact comparison is fine for -312.5, 0.25 and 10, which a float holds without rounding.
    EXPECT_EQ(PlayerPrefs::GetFloat("XPOS_CONTENT"), -312.5f);
    PlayerPrefsHelper::setGameVersion(10.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Game Version"), 10.f);
    PlayerPrefsHelper::setCurrentMissionName("Mission 7");
    EXPECT_EQ(PlayerPrefs::GetString("Current Mission Name"), "Mission 7");
    PlayerPrefsHelper::setIsLevelSelectBool(true);
    EXPECT_EQ(PlayerPrefs::GetInt("IS_LEVEL_SELECT"), 1);

    DirectPrefs::SetMusicVolume(0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("GameMusicValue"), 0.25f);
    DirectPrefs::SetSoundVolume(0.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("GameSoundValue"), 0.f);
    DirectPrefs::SetCheckDayCount(3);
    EXPECT_EQ(PlayerPrefs::GetInt("checkDayCount"), 3);
    DirectPrefs::SetCheckDay("2024-05-01");
    EXPECT_EQ(PlayerPrefs::GetString("checkDay"), "2024-05-01");
    DirectPrefs::SetCheckInRecord(0, 2);
    // Numbered entries add the number straight to the prefix with no separator: day 0 gives
    // CheckInRecord0 and skin 12 gives DovraItemSkin12.
    EXPECT_EQ(PlayerPrefs::GetInt("CheckInRecord0"), 2);
    DirectPrefs::SetSkinState(12, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("DovraItemSkin12"), 2);
    DirectPrefs::SetCurrentSkin(12);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentDovraSkinNum"), 12);
    DirectPrefs::SetGridBoxOpened(8);
    EXPECT_EQ(PlayerPrefs::GetInt("GirdBox8"), 1);
    DirectPrefs::SetPrivacyAgreed();
    // Consent is stored as a word and not as a 1, so it has to be read back as a string.
    EXPECT_EQ(PlayerPrefs::GetString("Agree to the privacy policy"), "Agreed");
    DirectPrefs::SetFirstDovraDone();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDovraValue"), 1);

    auto& wallet = contrail::BrawnManager::Instance();
    wallet.SetCoins(77);
    EXPECT_EQ(PlayerPrefs::GetInt("New_OrvantaCoins"), 77);
    wallet.SetBrawns(4);
    EXPECT_EQ(PlayerPrefs::GetInt("Brawns"), 4);
    wallet.SetBrawnsTime("2024-05-01 10:00:00 +00:00");
    EXPECT_EQ(PlayerPrefs::GetString("BrawnsTime"), "2024-05-01 10:00:00 +00:00");
}

TEST_F(StoredKeys, FlagsReadTrueOnlyForAStoredOne) {
    for (const FlagKey& k : FlagKeys()) {
        k.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(k.key), 1) << k.key;
        EXPECT_TRUE(k.get()) << k.key;
        // The getters compare with 1 and do not test for non-zero, so 2, -1 and 100 all read as
        // false.
        for (int other : {2, -1, 100}) {
            PlayerPrefs::SetInt(k.key, other);
            EXPECT_FALSE(k.get()) << k.key << " holding " << other;
        }
        PlayerPrefs::SetInt(k.key, 0);
        EXPECT_FALSE(k.get()) << k.key;
    }
}

TEST_F(StoredKeys, BoolSettersWriteOneAndZero) {
    for (const FlagKey& k : FlagKeys()) {
        // These two keys hold a number rather than a switch and are covered with the int
        // accessors, so their rows are left out here.
        if (std::string(k.key) == "Joystick_State" || std::string(k.key) == "Vibration_State")
            continue;
        k.set(true);
        // The fallback of -7 is neither 0 nor 1, so a key that was never written cannot pass for a
        // written one. This matters most for the zeros below, which an absent key would otherwise
        // give too.
        EXPECT_EQ(PlayerPrefs::GetInt(k.key, -7), 1) << k.key;
    }
    // The false case is spelled out for the true bool setters only, since rows wrapped by always
    // would write 1 again.
    PlayerPrefsHelper::setSound(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound_State", -7), 0);
    PlayerPrefsHelper::setMusic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Music_State", -7), 0);
    PlayerPrefsHelper::setMenuTutorialVisit(false);
    EXPECT_EQ(PlayerPrefs::GetInt("MAIN_MENU_TUTORIAL", -7), 0);
    PlayerPrefsHelper::setIsLevelSelectBool(false);
    EXPECT_EQ(PlayerPrefs::GetInt("IS_LEVEL_SELECT", -7), 0);
}

TEST_F(StoredKeys, LevelSelectReadsAnyNonZeroAsTrue) {
    // Unlike the flags above, this getter takes any non-zero value as true, so the two kinds of
    // reading must not be merged into one helper.
    for (int stored : {1, 2, -1, 9999}) {
        PlayerPrefs::SetInt("IS_LEVEL_SELECT", stored);
        EXPECT_TRUE(PlayerPrefsHelper::getIsLevelSelectBool()) << stored;
    }
    PlayerPrefs::SetInt("IS_LEVEL_SELECT", 0);
    EXPECT_FALSE(PlayerPrefsHelper::getIsLevelSelectBool());
}

// Holds no getter, because the test reads the raw key to see whether a write took place.
struct MaxSetter {
    const char* key;
    std::function<void(int)> set;
};

TEST_F(StoredKeys, MaximumSettersWriteOnlyAStrictlyLargerValue) {
    const std::vector<MaxSetter> setters = {{"FLY_DISTANCE", PlayerPrefManager::setMaxFlyDistance},
                                            {"FLY_HEIGHT", PlayerPrefManager::setMaxFlyHeight},
                                            {"MAX_CRASH", PlayerPrefManager::setMaxCrash}};
    for (const MaxSetter& s : setters) {
        s.set(-5);  // not above the never-written 0
        // Reading would give 0 whether or not the key exists, so only HasKey shows that the lower
        // value was refused and not stored.
        EXPECT_FALSE(PlayerPrefs::HasKey(s.key)) << s.key;
        s.set(500);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), 500) << s.key;
        // 499 lies below the stored 500 and must not replace it, and 500 again changes nothing.
        // 501 is the smallest value that does.
        s.set(499);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), 500) << s.key;
        s.set(500);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), 500) << s.key;
        s.set(501);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key), 501) << s.key;
    }
    // The plain counters are not guarded: a crash resets the landing streak.
    PlayerPrefManager::setContinueLanding(6);
    PlayerPrefManager::setContinueLanding(0);
    EXPECT_EQ(PlayerPrefManager::getContinueLanding(), 0);
}

TEST_F(StoredKeys, ClaimedTasksAreOneKeyPerTask) {
    PlayerPrefManager::setClaimedTask(3);
    PlayerPrefManager::setClaimedTask(13);
    EXPECT_TRUE(PlayerPrefManager::getClaimedTask(3));
    EXPECT_TRUE(PlayerPrefManager::getClaimedTask(13));
    // Task 1 is a good probe because CLAIMED_TASK1 is a prefix of CLAIMED_TASK13: claiming 13 must
    // not claim 1 too.
    EXPECT_FALSE(PlayerPrefManager::getClaimedTask(1));
    EXPECT_EQ(PlayerPrefs::GetInt("CLAIMED_TASK3"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CLAIMED_TASK13"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("CLAIMED_TASK1"));
}

TEST_F(StoredKeys, TheSignInWeekHasExactlySevenDays) {
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(DirectPrefs::SetCheckInRecord(day, 2)) << day;
    // Valid days are 0 to 6. Both neighbours, 7 and -1, are refused with a false result and leave
    // no key behind, and reading day 7 gives 0.
    EXPECT_FALSE(DirectPrefs::SetCheckInRecord(7, 2));
    EXPECT_FALSE(DirectPrefs::SetCheckInRecord(-1, 2));
    EXPECT_FALSE(PlayerPrefs::HasKey("CheckInRecord7"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CheckInRecord-1"));
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(7), 0);
    EXPECT_EQ(DirectPrefs::GetCheckInRecord(6), 2);
    EXPECT_TRUE(logged("day 7"));
}

// Which writes reach the disk at once and which wait for the store's own flush.
struct FlushCase {
    const char* what;
    // Performs one write when called, so the loop can clean the store first and then look at the
    // effect of that write alone.
    std::function<void()> write;
    bool flushedAtOnce;
};

TEST_F(StoredKeys, OnlyTheNamedWritesAreFlushedAtOnce) {
    auto& b = contrail::BrawnManager::Instance();
    // Rows run in order on one store. The last row passes 9 because the maximum setter skips
    // values that are not larger; with nothing written, the store would look flushed and the row
    // would fail.
    const std::vector<FlushCase> cases = {
        {"wallet", [&] { b.SetCoins(10); }, true},
        {"wallet add", [&] { b.AddCoins(5); }, true},
        {"wallet take", [&] { b.DelCoins(5); }, true},
        {"stamina", [&] { b.SetBrawns(3); }, true},
        {"stamina reward", [&] { b.AddBrawns(1); }, true},
        {"refill time", [&] { b.SetBrawnsTime("2024-05-01 10:00:00 +00:00"); }, true},
        {"music volume", [] { DirectPrefs::SetMusicVolume(0.5f); }, true},
        {"sound volume", [] { DirectPrefs::SetSoundVolume(0.5f); }, true},
        {"sign-in count", [] { DirectPrefs::SetCheckDayCount(1); }, true},
        {"sign-in date", [] { DirectPrefs::SetCheckDay("d"); }, true},
        {"sign-in day", [] { DirectPrefs::SetCheckInRecord(2, 2); }, true},
        {"skin", [] { DirectPrefs::SetSkinState(1, 1); }, true},
        {"skin in use", [] { DirectPrefs::SetCurrentSkin(1); }, true},
        {"grid cell", [] { DirectPrefs::SetGridBoxOpened(1); }, true},
        {"coins counter", [] { PlayerPrefsHelper::SetCoins(500); }, false},
        {"gold", [] { PlayerPrefsHelper::SetGold(1); }, false},
        {"progress mark", [] { PlayerPrefsHelper::setIndex(3); }, false},
        {"sound switch", [] { PlayerPrefsHelper::setSound(true); }, false},
        {"distance", [] { PlayerPrefManager::setMaxFlyDistance(9); }, false},
    };
    for (const FlushCase& c : cases) {
        // Starts each row from a clean store. Rows marked false leave a pending write behind,
        // which would otherwise be blamed on the row after them.
        ASSERT_TRUE(PlayerPrefs::Save());
        c.write();
        // No unsaved changes right after the write means it was flushed at once. Money, stamina
        // and settings behave so, while the frequent progress marks wait.
        EXPECT_EQ(!PlayerPrefs::hasUnsavedChanges(), c.flushedAtOnce) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(StoredKeys, ClosingTheGameFlushesPendingWrites) {
    Boot();
    PlayerPrefsHelper::SetCoins(500);  // a write that waits for the store's own flush
    // Confirms that something is pending; without it the last check would also pass if SetCoins
    // had flushed by itself.
    ASSERT_TRUE(PlayerPrefs::hasUnsavedChanges());
    // Destroying the game runs the engine's shutdown, which has to save the store, as no explicit
    // Save is called here.
    game.reset();  // the engine shuts down
    EXPECT_FALSE(PlayerPrefs::hasUnsavedChanges());
}

}  // namespace
