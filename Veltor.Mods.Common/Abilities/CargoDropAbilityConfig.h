#pragma once

// A directed charged ability that flies UnitCount carriers of CarrierType
// across the map over the target, as a squad fly-over does, with one
// entity of each CargoTypes entry shared out over their cargo holds in
// order. Each carrier's EventSourceComponent is aimed at its drop cell
// abreast of the target (DropCellFlag, inverted, tells it whether a full
// cell is skipped) and drops the cargo there. The owner hears
// ArrivalNotification and reads ArrivalText when a carrier reaches its
// drop cell while no other is at its own.
//
// The carriers need an AirMoverConfig and an EventSourceComponentConfig.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class CargoDropAbilityConfig final : public DirectedAbilityConfig {
public:
    CargoDropAbilityConfig() : DirectedAbilityConfig("CargoDropAbilityConfig") {}

    std::string CarrierType = "cargo-plane";
    std::string ArrivalNotification;
    std::string ArrivalText;
    std::vector<std::string> CargoTypes;
    std::string SpotterType;
    int32_t UnitCount = 1;
    Int3Offset FormationOffset{-1536, 1536, 0};
    int32_t HeadingCount = 32;
    int32_t BeyondEdgeDistance = 5120;
    bool DropCellFlag = false;
    int32_t SpotterLinger = 85;
    int32_t MarkerFinishDistance = 4096;

    // The base checks, then ContentError naming the owner for a carrier
    // type that is no entity type, cannot fly or drops nothing, a cargo or
    // spotter type that is no entity type, and a unit or heading count
    // below 1. The type names are lower-cased.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
