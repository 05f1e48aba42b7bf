#pragma once

// Turns the entities placed on the map into entities of the world once the
// world has loaded, in map order, and keeps them by their map names (the
// scripts and the match rules find them so). A placement whose owner is no
// participant of the match goes to the world entity's owner; the world
// entity's and its owner's MapEntityVeto components may keep one out.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class MapEntitySpawner final : public Object, public WorldLoadedListener {
public:
    void WorldLoaded(SimulationWorld& world) override { SpawnMapEntities(world); }

    // Once per world: every placement the vetoes let through, created in the
    // world. A placement without an owner is an InvalidOperationError naming
    // it, raised before any entity is made, as is a ContentError for a
    // placement that does not read.
    void SpawnMapEntities(SimulationWorld& world);

    // The created entities by map name, in map order.
    const OrderedMap<std::string, std::shared_ptr<SimEntity>>& SpawnedByName() const noexcept { return spawned_; }
    // The ID of the last entity created, 0 before any.
    int32_t LastSpawnedId() const noexcept { return lastSpawnedId_; }
    void SetLastSpawnedId(int32_t id) noexcept { lastSpawnedId_ = id; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    OrderedMap<std::string, std::shared_ptr<SimEntity>> spawned_;
    int32_t lastSpawnedId_ = 0;
};

} // namespace Veltor::Common
