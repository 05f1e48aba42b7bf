#pragma once

// The frame-end task that puts a passenger that reached its carrier into the
// carrier's hold and takes it out of the world. It does nothing when the
// passenger died, or was meanwhile sent to another carrier, before it ran.

#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class PassengerLoadTarget;

struct LoadPassengerTask {
    std::shared_ptr<SimEntity> Passenger;
    std::shared_ptr<SimEntity> Carrier;
    // The hold belongs to the carrier and lives as long as it.
    PassengerLoadTarget* Hold = nullptr;

    void operator()(SimulationWorld& world) const;
};

} // namespace Veltor::Common
