#pragma once

// The kind of visibility source a sight-giving component registers: its
// entity's sight when the rules' VisionKind switch is on (the default), a
// plain reveal when it is off.

#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"

namespace Veltor::Common {

constexpr VisionSourceKind SightSourceKind(bool visionKind) noexcept {
    return visionKind ? VisionSourceKind::Vision : VisionSourceKind::Reveal;
}

} // namespace Veltor::Common
