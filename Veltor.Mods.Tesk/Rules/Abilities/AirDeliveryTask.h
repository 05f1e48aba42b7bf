#pragma once

// The end-of-tick work of an AirDeliveryComponent (see its configuration):
// nothing at all unless the component can deliver at the target cell; then
// the use notice, the deferred launch, the marker, and the units. The count
// is drawn first, then for each unit its type and then its cell, all from
// the shared generator. A type that finds no cell is dropped and the others
// fill the count; a unit whose positioning refuses its cell is discarded,
// still counting.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/DeferredLaunch.h"

#include <functional>
#include <memory>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Tesk {

class AirDeliveryComponent;

struct AirDeliveryTask {
    AirDeliveryComponent* Component = nullptr;
    std::shared_ptr<SimEntity> Entity;
    std::function<void()> LaunchCallback;
    PackedCell TargetCell;

    // NullReferenceError naming the unit for a delivered unit without a
    // positioning component.
    void Run(SimulationWorld& world) const;
};

} // namespace Veltor::Tesk
