#pragma once
// The statistics counted across all flights for the daily tasks, plus a second set of accessors
// for the steering and vibration settings (the same keys as PlayerPrefsHelper).
namespace contrail {

class PlayerPrefManager {
public:
    PlayerPrefManager() = delete;

    static void setJoystickState(int state);
    static int getJoystickState();
    static bool JoystickState(int state);  // stored value is 1; the argument plays no part
    static void setVibrationState(int state);
    static int getVibrationState();
    static bool VibrationState(int state);

    // These three keep the maximum: a value not above the stored one is ignored.
    static void setMaxFlyDistance(int distance);
    static int getMaxFlyDistance();
    static void setMaxFlyHeight(int height);
    static int getMaxFlyHeight();
    static void setMaxCrash(int crashes);
    static int getMaxCrash();

    static void set200km2Min();  // always writes 1
    static bool get200km2Min();
    static void setContinueLanding(int count);
    static int getContinueLanding();
    static void setContinueMissionComplete(int count);
    static int getContinueMissionComplete();
    static void setFlipCount(int count);
    static int getFlipCount();
    static void setAdWatchCount(int count);
    static int getAdWatchCount();
    static void setFreeFlightCompleteCount(int count);
    static int getFreeFlightCompleteCount();
    static void setBelugaUnlock();  // always writes 1
    static bool getBelugaUnlock();
    static void setFighterUnlock();  // always writes 1
    static bool getFighterUnlock();
    static void setEnemyDestroyCounter(int count);
    static int getEnemyDestroyCounter();
    /// "CLAIMED_TASK" followed by the task number.
    static void setClaimedTask(int taskNo);  // writes 1
    static bool getClaimedTask(int taskNo);
};

}  // namespace contrail
