/*
 * Keeps the coin and stamina counters in memory over PlayerPrefs and turns waiting time into
 * stamina. Getters read the store only while the cached value is its "unread" mark; setters update
 * cache and store together, so later reads need no reload. UpdateRefill compares the stored refill
 * time with the clock, adds points through AddBrawnByTime and then restarts the clock. Callers
 * share one instance, and Reload has to follow a change of the store underneath it.
 */
#include "progress/BrawnManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/storage/PlayerPrefs.h"
#include "progress/DirectPrefs.h"
#include "progress/GameClock.h"
#include "progress/ProgressKeys.h"

namespace contrail {

using engine::PlayerPrefs;

namespace {
// Rewards and prices never wrap the counters around.
int SaturatingAdd(int a, long long b) {
    // The sum is made in long long, where two int-sized values cannot overflow, and then clamped:
    // 2147483000 + 1000 gives 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
}  // namespace

BrawnManager& BrawnManager::Instance() {
    static BrawnManager instance;
    return instance;
}

int BrawnManager::Coins() {
    // An empty wallet looks the same as an unread one, so it is read again on each call; SetCoins
    // stores the 0 too, so the answer agrees.
    if (coins == 0) coins = PlayerPrefs::GetInt(CoinsPPName);
    return coins;
}

void BrawnManager::SetCoins(int value) {
    coins = value;
    PlayerPrefs::SetInt(CoinsPPName, value);
    PlayerPrefs::Save();
}

void BrawnManager::AddCoins(int coinsNum) {
    SetCoins(SaturatingAdd(Coins(), coinsNum));
}
void BrawnManager::AddCoinsUnsaved(int coinsNum) {
    coins = SaturatingAdd(Coins(), coinsNum);
    PlayerPrefs::SetInt(CoinsPPName, coins);
}
void BrawnManager::DelCoins(int coinsNum) {
    // Widened before the sign changes, because the negative of INT_MIN does not fit in an int.
    SetCoins(SaturatingAdd(Coins(), -static_cast<long long>(coinsNum)));
}

int BrawnManager::Brawns() {
    if (brawns == -1) brawns = PlayerPrefs::GetInt(keys::Brawns);
    return brawns;
}

void BrawnManager::SetBrawns(int value) {
    brawns = value;
    PlayerPrefs::SetInt(keys::Brawns, value);
    PlayerPrefs::Save();
}

std::string BrawnManager::GetBrawnsTime() {
    if (getBrawnsTime.empty()) getBrawnsTime = PlayerPrefs::GetString(keys::BrawnsTime);
    return getBrawnsTime;
}

void BrawnManager::SetBrawnsTime(const std::string& text) {
    getBrawnsTime = text;
    PlayerPrefs::SetString(keys::BrawnsTime, text);
    PlayerPrefs::Save();
}

void BrawnManager::AddBrawnByTime(int brawnNum) {
    if (brawnNum <= 0) return;
    const int current = Brawns();
    // With a cap of 10, 7 + 2 gives 9 and 8 + 5 stops at 10. The sum is widened so that a huge
    // brawnNum cannot wrap below the cap.
    if (static_cast<long long>(current) + brawnNum <= BrawnsMax)
        SetBrawns(current + brawnNum);
    else if (current <= BrawnsMax)
        SetBrawns(BrawnsMax);
    // Above the cap already: time adds nothing and takes nothing away.
}

void BrawnManager::AddBrawns(int brawnNum) {
    SetBrawns(SaturatingAdd(Brawns(), brawnNum));
}

void BrawnManager::RestartRefillClock() {
    SetBrawnsTime(GameClock::FormatLocal(GameClock::Now()));
}

BrawnManager::RefillTick BrawnManager::UpdateRefill() {
    RefillTick tick;
    const auto now = GameClock::Now();
    const auto last = GameClock::ParseLocal(GetBrawnsTime());
    if (!last || *last > now) {
        RestartRefillClock();
        nextGetBrawnsTime = std::chrono::duration<double>(0);
        tick.refilled = true;
        return tick;
    }
    const std::chrono::duration<double> elapsed = now - *last;
    tick.elapsedSeconds = elapsed.count();
    // Strictly more than one interval is needed: at exactly 300 s nothing is added. Testing
    // BrawnsTime first also keeps the division below from dividing by zero.
    if (BrawnsTime > 0 && tick.elapsedSeconds > BrawnsTime) {
        const long long whole = static_cast<long long>(std::floor(tick.elapsedSeconds));
        // At 300 s per point, 650 s gives 650 / 300 = 2 points.
        tick.added = static_cast<int>(std::min<long long>(whole / BrawnsTime, INT_MAX));
        AddBrawnByTime(tick.added);
        RestartRefillClock();
        nextGetBrawnsTime = std::chrono::duration<double>(0);
        tick.refilled = true;
    } else {
        nextGetBrawnsTime = elapsed;
    }
    return tick;
}

bool BrawnManager::RunFirstPanelSetup() {
    if (DirectPrefs::GetFirstDovraDone()) return false;
    SetBrawns(BrawnsMax);
    RestartRefillClock();
    DirectPrefs::SetFirstDovraDone();
    return true;
}

bool BrawnManager::TrySpendBrawn() {
    const int current = Brawns();
    if (current <= 0) return false;
    SetBrawns(current - 1);
    return true;
}

std::string BrawnManager::StaminaText() {
    return std::to_string(Brawns()) + "/" + std::to_string(BrawnsMax);
}

bool BrawnManager::ShowRefillTimer() {
    return Brawns() < BrawnsMax;
}

std::string BrawnManager::RefillTimerText(double elapsedSeconds) {
    // Negative time shows as 0:0, and fractions of a second are cut off.
    const long long s = elapsedSeconds > 0 ? static_cast<long long>(elapsedSeconds) : 0;
    return std::to_string(s / 60) + ":" + std::to_string(s % 60);
}

void BrawnManager::Reload() {
    // These must match the marks the getters test for, or the old values would stay in use.
    coins = 0;
    brawns = -1;
    getBrawnsTime.clear();
    nextGetBrawnsTime = std::chrono::duration<double>(0);
}

}  // namespace contrail
