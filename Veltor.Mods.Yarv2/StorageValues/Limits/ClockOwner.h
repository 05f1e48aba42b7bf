#pragma once

// Something that keeps time for its operations (a store): the clock its
// deadlines must be made with.

#include "Veltor.Mods.Yarv2/StorageValues/Limits/StorageClock.h"

namespace Veltor::Yarv2 {

class ClockOwner {
public:
    virtual ~ClockOwner() = default;
    // May be absent, which the interruption check refuses.
    virtual const StorageClock* Clock() const = 0;

protected:
    ClockOwner() = default;
    ClockOwner(const ClockOwner&) = default;
    ClockOwner& operator=(const ClockOwner&) = default;
};

} // namespace Veltor::Yarv2
