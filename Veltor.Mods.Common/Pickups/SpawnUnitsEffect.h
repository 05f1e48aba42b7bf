#pragma once

// A pickup effect that gives its collector's side units: at the end of the
// frame one unit of each listed type, in order, on a random cell of the
// 3 x 3 cells around the collector that the type may enter (and reach from
// the collector's cell where the world answers that), for Owner or else the
// collector's owner. Drawn only when every type has such a cell, for an
// owner that fights, of a listed faction when factions are listed. The
// type names are lower-cased when the rules load; an empty list or a type
// the rules lack is refused then.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Pickups/PickupEffect.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class SpawnUnitsEffectConfig : public PickupEffectConfig {
public:
    std::vector<std::string> UnitTypes;
    std::set<std::string> AllowedFactions;
    // A participant's internal name; the collector's owner when not set.
    std::optional<std::string> Owner;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SpawnUnitsEffect : public PickupEffect {
public:
    SpawnUnitsEffect(EntityInitContext& context, const SpawnUnitsEffectConfig& config)
        : PickupEffect(context, config), config_(&config) {}

    // The cells of the 3 x 3 block around the centre (X outer, Y inner,
    // from -1 to 1) where a unit of the type could be put now.
    static std::vector<PackedCell> CandidateCells(const SimulationWorld& world, PackedCell centre,
                                                  const std::string& type);
    bool CanPlaceAll(const SimEntity& collector) const;

    int32_t ShareFor(SimEntity& collector) override;
    void Activate(SimEntity& collector) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SpawnUnitsEffectConfig* config_;
};

} // namespace Veltor::Common
