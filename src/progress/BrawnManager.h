#pragma once
// The coin wallet and stamina ("brawns"), cached in memory and written through to the store
// with an immediate flush on every change, so a value read after a restart is the last one
// written. One instance for the life of the app.
#include <chrono>
#include <string>

namespace contrail {

class BrawnManager {
public:
    static BrawnManager& Instance();

    // Fields, in the store's terms. A cached wallet of 0 and stamina of -1 mean "read again".
    int coins = 0;
    std::string CoinsPPName = "New_OrvantaCoins";
    int brawns = -1;
    int BrawnsMax = 10;    // cap for time refills, and the amount given on the first run
    int BrawnsTime = 300;  // seconds of waiting per stamina point
    std::chrono::duration<double> nextGetBrawnsTime{
        0};                     // time since the last refill, as last computed
    std::string getBrawnsTime;  // cached refill time text; empty: read again

    int Coins();
    void SetCoins(int value);
    void AddCoins(int coinsNum);
    /// Like AddCoins, without the flush: for a caller that commits the wallet together with
    /// other writes in its own save (a won mission's settlement).
    void AddCoinsUnsaved(int coinsNum);
    /// Takes coins without checking the balance: callers compare Coins() with the price first.
    void DelCoins(int coinsNum);

    int Brawns();
    void SetBrawns(int value);

    /// The last refill time as stored text (see GameClock::FormatLocal).
    std::string GetBrawnsTime();
    void SetBrawnsTime(const std::string& text);

    /// Time refill: adds up to the cap; stamina already above the cap (after rewards) stays.
    void AddBrawnByTime(int brawnNum);
    /// Rewards: no cap.
    void AddBrawns(int brawnNum);

    // ---- helpers for the screens that show and spend stamina ----

    struct RefillTick {
        double elapsedSeconds = 0;  // since the last refill, before any refill this tick
        int added = 0;              // points earned this tick (before the cap)
        bool refilled = false;      // the clock was restarted
    };
    /// The per-frame refill check of the main panel: when more than BrawnsTime seconds have
    /// passed since the stored refill time, whole intervals become stamina (capped) and the
    /// clock restarts now, dropping the part of an interval already waited. A refill time that
    /// cannot be read, or lies in the future (the device clock was set back), restarts the
    /// clock now instead of stalling the refill.
    RefillTick UpdateRefill();
    /// Stores now as the last refill time.
    void RestartRefillClock();
    /// The main panel's first opening on a fresh install: stamina to the cap, clock started.
    /// Returns whether it ran.
    bool RunFirstPanelSetup();
    /// Spends one point to start a flight; false (and nothing spent) at 0 or less.
    bool TrySpendBrawn();

    /// "7/10".
    std::string StaminaText();
    /// The refill timer is shown only below the cap.
    bool ShowRefillTimer();
    /// Whole minutes and the seconds part joined by ':' without leading zeros: 247 s is "4:7".
    static std::string RefillTimerText(double elapsedSeconds);

    /// Forgets the caches, as a restart would (the store was reopened).
    void Reload();

private:
    BrawnManager() = default;
};

}  // namespace contrail
