#pragma once

// The frame-end task that puts an unloaded passenger back into the world at
// the place its carrier chose: its cell and slot (for a ground mover) and
// its centre. A passenger destroyed before the task ran stays out.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

struct UnloadAtCellTask {
    std::shared_ptr<SimEntity> Entity;
    PackedCell Cell;
    uint8_t SubCell = 0;
    Int3Position Position;

    void operator()(SimulationWorld& world) const;
};

} // namespace Veltor::Common
