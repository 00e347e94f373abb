#include "meta/ShopManager.h"

#include "engine/core/Object.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/MissionContainer.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using engine::Ref;

void ShopManager::Pay(int amount, bool diamonds) {
    if (updateTopBar) {
        updateTopBar(amount, diamonds, false);
    } else if (diamonds) {
        PlayerPrefsHelper::SetGold(PlayerPrefsHelper::GetGold() + amount);
    } else {
        PlayerPrefsHelper::SetCoins(PlayerPrefsHelper::GetCoins() + amount);
    }
    // A reward the player watched a whole video for is on disk before anything else happens.
    engine::PlayerPrefs::Save();
    if (onPaid) onPaid();
}

void ShopManager::AfterVideo(const char* kind, const char* refusedZh, const char* refusedEn,
                             std::function<void(ShopManager&)> paid) {
    // Pressed again while a video is out: ask again. The newer request replaces the older,
    // whose answer is then never heard, so a video that never answered traps nobody and
    // nothing is paid twice.
    flightservices::PlayButtonSound();
    waiting_ = true;
    Ref<ShopManager> self(this);
    AdShow::AdVideo(
        kind,
        [self, refusedZh, refusedEn, paid = std::move(paid)](bool watched) {
            ShopManager* s = self.get();
            if (!s) return;
            s->waiting_ = false;
            if (!watched) {
                AdShow::AdAlert(refusedZh, refusedEn);
                return;
            }
            paid(*s);
        },
        this);
}

void ShopManager::IAP_COIN_PACK(int /*packNo*/) {
    AfterVideo("coin", "观看完整视频才能获得奖励", "Watch the full video to get rewards", [](ShopManager& s) {
        s.Pay(kCoinPack, false);
        AdShow::AdAlert("硬币 +10000", "Coin +10000");
    });
}

void ShopManager::IAP_DIAMONDS_PACK(int /*packNo*/) {
    AfterVideo("diamonds", "观看完整视频才能获得奖励", "Watch the full video to get rewards", [](ShopManager& s) {
        s.Pay(kDiamondPack, true);
        AdShow::AdAlert("钻石 +5", "Diamonds +5");
    });
}

void ShopManager::UnlockAllLevels() {
    AfterVideo("unlock", "观看完整视频才能解锁", "Watch the full video to unlock", [](ShopManager& s) {
        if (MissionContainer* missions = MissionContainer::instance)
            missions->UnlockAllMissions(PlayerPrefsHelper::getMissionLockIndex());
        AdShow::AdAlert("全部场景解锁成功", "Unlocked successfully");
        if (s.onPaid) s.onPaid();
    });
}

void ShopManager::Back() {
    if (back) back();
}

}  // namespace contrail
