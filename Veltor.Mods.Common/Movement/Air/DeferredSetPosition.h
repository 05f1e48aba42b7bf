#pragma once

// A flyer's placement kept to be made later: run, it puts the entity at
// (X, Y) and the height through its flying mover. The mover must outlive it.

#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AirMover;

struct DeferredSetPosition {
    AirMover* Mover = nullptr;
    std::shared_ptr<SimEntity> Entity;
    int32_t X = 0, Y = 0, Height = 0;

    void operator()() const;
};

} // namespace Veltor::Common
