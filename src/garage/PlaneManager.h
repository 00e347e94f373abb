#pragma once
// The plane-selection screen before a mission: the aircraft the mission takes lead the list
// (tagged "recommended" where they are), the chosen one turns on its stand with its name, type
// and statistics, and below it either the start button or, for an aircraft not yet bought,
// the lock panel with its coin and gold prices.
#include "garage/GarageScreen.h"

namespace contrail {

class PlaneManager : public GarageScreen {
public:
    static inline PlaneManager* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaneClick(int target) override;
    void Buy(const std::string& target) override;
    /// Start: the chosen aircraft is stored; the hosting menu loads the flight.
    void Next();
    void Back() override;
    /// Chooses the first aircraft the mission takes.
    void PlaneSelection();

    bool inTempList(int position) const;

protected:
    void Primary() override;
    /// This screen pays from the wallet, so it shows the wallet.
    int CoinBalance() const override;

private:
    void Rearrange();
};

}  // namespace contrail
