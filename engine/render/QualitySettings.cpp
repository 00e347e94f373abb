/*
 * Holds the process-wide drawing settings at their defaults; Reset repeats those values, so both
 * lists must change together.
 */
#include "engine/render/QualitySettings.h"

namespace engine {

int QualitySettings::antiAliasing = 1;
float QualitySettings::particleBudget = 1.f;
float QualitySettings::lodBias = 1.f;
bool QualitySettings::shadows = true;

void QualitySettings::Reset() {
    antiAliasing = 1;
    particleBudget = 1.f;
    lodBias = 1.f;
    shadows = true;
}

}  // namespace engine
