#pragma once

// A directed charged ability that sends UnitCount flying units of UnitType
// across the map over the target: they start BeyondEdgeDistance past the
// map edge behind it, fly over it in a wedge (FormationOffset: X the step
// back, Y the step to the side) along the chosen heading or one of
// HeadingCount random ones, and leave past the opposite edge. While any is
// over its aim point a SpotterType entity (none: no spotter) watches the
// target cell; it lingers SpotterLinger ticks after the last has left.
// The marker shows the target until the first arrives, its progress
// reaching 1 at MarkerFinishDistance from it.
//
// The units need an AirMoverConfig and an AttackEventSourceConfig.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class SquadFlyoverAbilityConfig final : public DirectedAbilityConfig {
public:
    SquadFlyoverAbilityConfig() : DirectedAbilityConfig("SquadFlyoverAbilityConfig") {}

    std::string UnitType = "bomber";
    std::string SpotterType;
    int32_t UnitCount = 1;
    Int3Offset FormationOffset{-1536, 1536, 0};
    int32_t HeadingCount = 32;
    int32_t BeyondEdgeDistance = 5120;
    int32_t SpotterLinger = 25;
    int32_t MarkerFinishDistance = 6144;

    // The base checks, then ContentError naming the owner for a unit type
    // that is no entity type, cannot fly or has no attack event source, a
    // spotter type that is no entity type, and a unit or heading count
    // below 1. The type names are lower-cased.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
