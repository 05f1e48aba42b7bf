#pragma once

// The test the move targeters and the cell queries share: a component
// counts while its conditions neither switch it off nor pause it.

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

namespace Veltor::Common {

inline bool IsEnabledAndRunning(const TwoConditionComponent& component) noexcept {
    return !component.IsDisabled() && !component.IsPaused();
}

} // namespace Veltor::Common
