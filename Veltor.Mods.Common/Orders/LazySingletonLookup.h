#pragma once

// A world component of which the world entity has one (a service), found
// when first needed and kept: Get returns the kept one, or looks it up on
// the world's own entity and keeps what it found. Lazy makes a value whose
// first read does the Get, so nothing is looked up before it is read.
// The world must outlive the lookup and every lazy value made from it.

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Values/LazyValue.h"

namespace Veltor::Common {

template <class T>
class LazySingletonLookup {
public:
    // Null while the world entity has none (nothing is kept then).
    T* Get(const SimulationWorld& world) {
        if (value_ == nullptr)
            if (SimEntity* own = world.WorldEntity()) value_ = own->template GetOrDefault<T>();
        return value_;
    }
    // The lookup must outlive the value.
    LazyValue<T*> Lazy(const SimulationWorld& world) {
        return LazyValue<T*>([this, &world] { return Get(world); });
    }

private:
    T* value_ = nullptr;
};

} // namespace Veltor::Common
