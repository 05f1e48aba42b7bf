#pragma once

// The frame-end task that shows an amount of cash gained or spent as
// floating text over an entity, in its owner's colour, for 30 ticks.

#include <cstdint>
#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

struct ShowAmountTask {
    static constexpr int32_t Ticks = 30;

    std::shared_ptr<SimEntity> Entity;
    int32_t Amount = 0;

    void operator()(SimulationWorld& world) const;
};

} // namespace Veltor::Common
