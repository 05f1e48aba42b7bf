#pragma once

// Whether anyone but two given entities (a flyer and the one it works with)
// is reported in the map cell of a position: a flyer about to set down
// there would land on it.

#include "Veltor.Game/Primitives/Int3Position.h"

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

struct IsCellOccupiedByOther {
    const SimulationWorld* World = nullptr;
    const SimEntity* First = nullptr;
    const SimEntity* Second = nullptr;

    // NullReferenceError without a world, a map or a cell index.
    bool operator()(Int3Position position) const;
};

} // namespace Veltor::Common
