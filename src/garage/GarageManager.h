#pragma once
// The browse garage: every aircraft, no mission. The player turns them on the stand, reads
// their statistics and buys those not yet owned with coins or gold.
#include "garage/GarageScreen.h"

namespace contrail {

class GarageManager : public GarageScreen {
public:
    static inline GarageManager* instance = nullptr;
    /// Seconds after opening until the list is built, and until the first aircraft shows.
    float listDelay = 0.1f, selectDelay = 0.2f;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlaneClick(int target) override;
    void Buy(const std::string& target) override;
    void Back() override;

protected:
    void Primary() override;

private:
    void BuildList();
    float selectionWindow_ = 0.f;
};

}  // namespace contrail
