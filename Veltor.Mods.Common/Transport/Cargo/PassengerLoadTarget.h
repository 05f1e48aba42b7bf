#pragma once

// What the loading task asks of a carrier's cargo hold: which carrier a
// passenger is on its way to, whether the hold takes it, and the loading
// itself. The carrier's CargoLoadingNotified components hear a passenger
// before it is loaded.

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PassengerLoadTarget {
public:
    virtual ~PassengerLoadTarget() = default;
    // The carrier the passenger was last sent to board; null for none.
    virtual const SimEntity* CarrierRecordedFor(const SimEntity& passenger) const = 0;
    virtual bool CanLoad(const SimEntity& passenger) const = 0;
    virtual void Load(SimEntity& passenger) = 0;
};

} // namespace Veltor::Common
