#pragma once

// The match's resource field with a linked resource type. Resources may lie
// on the four simple slopes (ramp values 1..4) as well as on flat cells; on
// a flat cell the linked type needs a neighbour that carries it (a cell
// covered by a host entity, or one whose terrain suits the type), and any
// other type a neighbour that does not hold the linked type. The linked
// type may also lie under a footprint. The cells covered by host entities
// follow the world's entity events, in the world's order; losing a host
// changes later placement tests only, never resources already placed.
// Simulation state: integers only.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Tesk {

class LinkedResourceLayerConfig;

class LinkedResourceLayer final : public Common::ResourceFieldLayer, public EntityDisposingListener {
public:
    // The configuration, world and footprints must outlive the layer.
    LinkedResourceLayer(const LinkedResourceLayerConfig& config, SimulationWorld& world,
                        const Common::FootprintOccupancyLayer& footprints);
    LinkedResourceLayer(const LinkedResourceLayer&) = delete;
    LinkedResourceLayer& operator=(const LinkedResourceLayer&) = delete;

    const LinkedResourceLayerConfig& LinkedConfig() const noexcept { return *linkedConfig_; }

    // Follows the world's entity events from now on, takes the hosts already
    // in the world, then loads the map's resources.
    void WorldLoaded(SimulationWorld& world) override;
    // Stops following the entity events.
    void Disposing(SimEntity&) override { Detach(); }
    void Detach() noexcept;

    bool AllowsKindAt(std::string_view kindName, PackedCell cell) const override;
    bool LinkedTypeConnects(PackedCell from, PackedCell to) const;
    bool OtherTypeConnects(PackedCell from, PackedCell to) const;

    bool IsHostCell(PackedCell cell) const { return hostCells_.contains(cell); }
    void OnEntityAdded(SimEntity& entity);
    void OnEntityRemoved(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string_view TerrainNameOf(PackedCell cell) const;
    uint8_t RampOf(PackedCell cell) const;

    const LinkedResourceLayerConfig* linkedConfig_;
    SimulationWorld* world_;
    GridMap* map_;
    const Common::FootprintOccupancyLayer* footprints_;
    // Each covered cell with the number of hosts covering it, so that two
    // hosts on one cell leave it covered while either stands (looked up,
    // never walked).
    std::unordered_map<PackedCell, int32_t> hostCells_;
    // The cells each host covered when it came, by entity ID: a host that
    // moved on gives back what it took.
    std::map<uint32_t, std::vector<PackedCell>> hostCoverage_;
    EventHandlerId addedId_ = 0;
    EventHandlerId removedId_ = 0;
};

} // namespace Veltor::Tesk
