#pragma once

// A spawner that creates one entity of SpawnType next to its own entity
// when that entity enters the world: at SpawnCellOffset from its cell, for
// the same owner, with the spawner's entity as parent and SpawnValue as its
// facing. RepeatSpawn keeps it pending for the next time.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor {
class TypeIndexedSet;
}

namespace Veltor::Common {

class OneShotSpawnerConfig : public ConditionalComponentConfig {
public:
    // The facing of spawned entities when the rules give none.
    static constexpr int32_t DefaultSpawnValue = 384;

    std::string SpawnType;
    CellOffset SpawnCellOffset{0, 0};
    int32_t SpawnValue = DefaultSpawnValue;
    // The pending flag after each spawn.
    bool RepeatSpawn = false;
    // How many a variant spawns at most; the spawner itself spawns one at a time.
    int32_t Count = 4;

    // Whether a spawner of this configuration made with these creation values
    // is pending: their SpawnPendingValue for it, true without one.
    bool Allows(const TypeIndexedSet& creationValues) const;
    // Gives the creation values a SpawnPendingValue for this configuration
    // (replacing the one they held for it).
    void SetPending(TypeIndexedSet& creationValues, bool pending) const;

    // ContentError without a SpawnType.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
