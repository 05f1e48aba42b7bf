#pragma once

// Whether a demolition of a span goes ahead: the damage modifiers of the
// entity and then those of its owner's own entity, applied to 100.

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// Below 1 cancels the demolition.
int32_t DemolitionPercent(SimEntity& entity);

} // namespace Veltor::Common
