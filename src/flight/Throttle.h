#pragma once
#include "engine/core/Behaviour.h"

namespace contrail {

/// Marks the throttle lever's object; the lever's behaviour lives in MyInputAxisScrollbar.
class Throttle : public engine::Behaviour {};

}  // namespace contrail
