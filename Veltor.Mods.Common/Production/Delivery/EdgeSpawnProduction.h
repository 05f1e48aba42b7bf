#pragma once

// Runs an EdgeSpawnProductionConfig: producing picks the spawn cell, the
// position and the facing at once and creates the unit at the end of the
// frame, then sends it along the rally path (the producer's own cell
// without one). A unit that neither flies nor drives, with no spawn cell
// given, is refused, and so is a ground unit for which no edge cell will
// do; the queue keeps the item either way.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeSpawnProductionConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class PathConnectivityService;

class EdgeSpawnProduction final : public ProductionExitSpawner {
public:
    // The range of the unit's moves along the rally path.
    static constexpr int32_t RallyRangeCells = 2;

    // Takes the world's reachability index and the spawn cell given to the
    // producer, if any.
    EdgeSpawnProduction(EntityInitContext& context, const EdgeSpawnProductionConfig* config,
                        std::optional<std::string> faction);

    const std::optional<PackedCell>& PresetSpawnCell() const noexcept { return presetSpawnCell_; }

    // False, doing nothing, while disabled or paused, or when SpawnCellFor
    // finds no cell. The refund is not used.
    bool Produce(SimEntity& producer, const EntityDescriptor& producee, const std::string& productionType,
                 const TypeIndexedSet& creationValues, int32_t refund) override;

    // The given spawn cell; else, for a ground unit, the edge cell nearest
    // the producer that the unit may enter and that is joined to the first
    // path cell for its movement class; else, for a flyer, the edge cell
    // nearest the producer. None when none of these applies.
    // NullReferenceError for a ground unit in a world without ground
    // movement services or a reachability index.
    std::optional<PackedCell> SpawnCellFor(const SimEntity& producer, const EntityDescriptor& producee,
                                           PackedCell firstPathCell) const;
    // The rally path, or the producer's own cell without one.
    std::vector<PackedCell> PathFor(const SimEntity& producer) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PathConnectivityService* domainIndex_;
    std::optional<PackedCell> presetSpawnCell_;
};

} // namespace Veltor::Common
