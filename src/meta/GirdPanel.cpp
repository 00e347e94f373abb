/*
 * Runs a grid of nine covered prizes, each opened by a free draw or by a draw paid for with a
 * video. Init rebuilds the list of closed cells from the stored flags, and both kinds of draw pick
 * a position in that list and end in OpenCell, which stores, pays and shows the prize. drawCount
 * limits the free draws, while waiting_ and PrizeShowing keep draws from overlapping.
 */
#include "meta/GirdPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "panels/TipsPanel.h"
#include "panels/KeyNav.h"
#include "panels/UIManager.h"
#include "progress/DirectPrefs.h"
#include "services/AdShow.h"
#include "services/FlightServices.h"

namespace contrail {

using namespace engine;

void GirdPanel::Init() {
    // Built afresh from the store, so running Init again adds no duplicates. A closed cell shows
    // its cover and has its prize scaled to zero; an opened one is the reverse.
    dwIds.clear();
    for (int id = 0; id < kCells; ++id) {
        const bool opened = DirectPrefs::GetGridBoxOpened(id);
        if (!opened) dwIds.push_back(id);
        if (static_cast<size_t>(id) < Items.size() && Items[static_cast<size_t>(id)])
            Items[static_cast<size_t>(id)]->SetActive(!opened);
        if (static_cast<size_t>(id) < imgs.size() && imgs[static_cast<size_t>(id)])
            imgs[static_cast<size_t>(id)]->transform()->setLocalScale(opened ? Vector3::one() : Vector3::zero());
    }
    if (!wired_) {
        wired_ = true;
        Ref<GirdPanel> self(this);
        if (closeBtn)
            closeBtn->onClick.AddListener([self] {
                if (GirdPanel* p = self.get()) p->Close();
            });
        if (freeBtn)
            freeBtn->onClick.AddListener([self] {
                if (GirdPanel* p = self.get()) p->FreeDraw();
            });
        if (openBtn)
            openBtn->onClick.AddListener([self] {
                if (GirdPanel* p = self.get()) p->VideoDraw();
            });
    }
    // Free draws only while more than seven cells were closed when the panel opened.
    ShowButtons(dwIds.size() > 7);
}

void GirdPanel::ShowButtons(bool freeDraws) {
    if (freeBtn) freeBtn->gameObject()->SetActive(freeDraws);
    if (openBtn) openBtn->gameObject()->SetActive(!freeDraws);
}

int GirdPanel::Pick() {
    // The list must not be empty, since clamp needs its upper bound n - 1 to be at least 0; both
    // callers check first. The clamp also holds a stray answer from pick inside the list: with
    // three cells left, 5 becomes 2. The result is a position in dwIds, not a cell id.
    const int n = static_cast<int>(dwIds.size());
    const int at = pick ? pick(n) : Random::Range(0, n);
    return std::clamp(at, 0, n - 1);
}

bool GirdPanel::PrizeShowing() const {
    // One prize at a time: a draw while the last prize's pop-up is still up (or still
    // closing) would pay a cell whose pop-up never shows.
    return UIManager::Instance().GetPanel<TipsPanel>() != nullptr;
}

void GirdPanel::FreeDraw() {
    if (isClosing() || waiting_ || PrizeShowing()) return;
    flightservices::PlayButtonSound();
    if (dwIds.empty()) {
        AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!");
        return;
    }
    // The active check also stops a call made while only the video button is on offer.
    if (drawCount >= drawLimitCount || !freeBtn || !freeBtn->gameObject()->activeSelf()) return;
    ++drawCount;
    OpenCell(dwIds[static_cast<size_t>(Pick())]);
    // The buttons change over at the limit and not by the number of closed cells. Starting from
    // eight, the first draw leaves seven and the second is still free.
    if (drawCount >= drawLimitCount) ShowButtons(false);
}

void GirdPanel::VideoDraw() {
    if (isClosing() || waiting_ || PrizeShowing()) return;
    flightservices::PlayButtonSound();
    if (dwIds.empty()) {
        AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!");
        return;
    }
    waiting_ = true;
    Ref<GirdPanel> self(this);
    AdShow::AdVideo(
        "GirdDraw",
        [self](bool watched) {
            GirdPanel* p = self.get();
            if (!p) return;
            // Cleared before any of the early returns, or one failed video would block every later
            // draw.
            p->waiting_ = false;
            if (!watched) {
                AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
                return;
            }
            // Checked again because the answer comes later than the request. The cell too is
            // picked only now, so a failed video opens nothing.
            if (p->dwIds.empty()) {
                AdShow::AdAlert("恭喜已领取完全部九宫格奖励!",
                                "Congratulations on receiving all the Nine Palaces rewards!");
                return;
            }
            p->OpenCell(p->dwIds[static_cast<size_t>(p->Pick())]);
        },
        this);
}

void GirdPanel::OpenCell(int id) {
    // Keeps the lookup in kPrizes within its nine entries.
    if (id < 0 || id >= kCells) return;
    const meta::Prize prize = kPrizes[static_cast<size_t>(id)];
    // The cell is marked open in the same breath as it pays, so it can never pay twice.
    DirectPrefs::SetGridBoxOpened(id);
    meta::Pay(prize);
    // Off the list before the next draw, so Pick can no longer land on this cell.
    dwIds.erase(std::remove(dwIds.begin(), dwIds.end(), id), dwIds.end());
    lastOpened_ = id;
    if (static_cast<size_t>(id) < Items.size() && Items[static_cast<size_t>(id)])
        Items[static_cast<size_t>(id)]->SetActive(false);
    if (static_cast<size_t>(id) < imgs.size() && imgs[static_cast<size_t>(id)]) {
        Transform* t = imgs[static_cast<size_t>(id)]->transform();
        // The picture grows from nothing to full size in 0.3 seconds, on unscaled time so that it
        // still plays while game time is stopped.
        t->setLocalScale(Vector3::zero());
        Tween::Scale(t, 1.f, 0.3f).SetEase(Ease::OutBack).UseUnscaledTime();
    }
    meta::ShowPrize(prize, [] {
        meta::CoinsChanged();
        meta::StaminaChanged();
    });
}

void GirdPanel::Close() {
    if (isClosing()) return;
    flightservices::PlayButtonSound();
    UIManager::Instance().HidePanel<GirdPanel>();
}

void GirdPanel::Update() {
    if (isClosing() || meta::PopUpAbove(this)) return;
    if (KeyNav::BackDown()) {
        Close();
    } else if (KeyNav::ConfirmDown()) {
        // Confirm follows whichever button is on show, so the key never starts a free draw that
        // the panel no longer offers.
        if (freeBtn && freeBtn->gameObject()->activeSelf())
            FreeDraw();
        else
            VideoDraw();
    }
}

}  // namespace contrail
