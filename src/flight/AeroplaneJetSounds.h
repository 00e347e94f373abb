#pragma once
// The jet's engine sound.
#include "flight/AeroplaneEngineSound.h"

namespace contrail {

class AeroplaneJetSounds : public AeroplaneEngineSound {};

}  // namespace contrail
