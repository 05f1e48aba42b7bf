#pragma once

// Hurts the entity at an interval while it stands on one of the listed
// terrain types (lava, radiation, deep water for a hover unit).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class TerrainDamageComponentConfig : public ConditionalComponentConfig {
public:
    DamageKindSet DamageKinds;
    // Terrain type names, as the map's tile set names them.
    std::set<std::string> Terrain;
    // Hit points each hit takes; negative heals.
    int32_t Damage = 0;
    // Ticks from one hit to the next; 0 and 1 hit every tick.
    int32_t IntervalTicks = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
