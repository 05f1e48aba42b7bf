/*
 * Decides which cells may hold a resource kind, with separate connection rules for the linked type
 * and for the others. World events keep a count of the host entities covering each cell, and
 * AllowsKindAt combines map bounds, ramp, terrain, neighbours and footprints into one answer.
 * WorldLoaded must run before the host counts mean anything. Detach must run while the world still
 * exists and before the layer goes away, since the event handlers capture the layer.
 */
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Economy/ResourceKindDefinition.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayerConfig.h"

#include <algorithm>
#include <string>

namespace Veltor::Tesk {

namespace LinkedResourceLayerDetail {

constexpr CellOffset Neighbours[] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
// Ramp values above this are not simple slopes and hold no resource.
constexpr uint8_t HighestSimpleRamp = 4;

} // namespace LinkedResourceLayerDetail

LinkedResourceLayer::LinkedResourceLayer(const LinkedResourceLayerConfig& config, SimulationWorld& world,
                                         const Common::FootprintOccupancyLayer& footprints)
    : ResourceFieldLayer(config, world, footprints), linkedConfig_(&config), world_(&world), map_(world.Map()),
      footprints_(&footprints) {}

void LinkedResourceLayer::WorldLoaded(SimulationWorld& world) {
    // An id of 0 means not subscribed, so a second call does not add the handlers twice.
    if (addedId_ == 0) {
        addedId_ = world.EntityAdded().Add([this](SimEntity& e) { OnEntityAdded(e); });
        removedId_ = world.EntityRemoved().Add([this](SimEntity& e) { OnEntityRemoved(e); });
    }
    // In ID order, the world's own order.
    for (const auto& entry : world.EntitiesById())
        if (entry.second != nullptr) OnEntityAdded(*entry.second);
    // Runs last so that the hosts already standing in the world are counted before the base class
    // does its own loading.
    ResourceFieldLayer::WorldLoaded(world);
}

void LinkedResourceLayer::Detach() noexcept {
    if (addedId_ != 0) world_->EntityAdded().Remove(addedId_);
    if (removedId_ != 0) world_->EntityRemoved().Remove(removedId_);
    // Clearing the ids makes a second Detach harmless and lets WorldLoaded subscribe again.
    addedId_ = removedId_ = 0;
}

void LinkedResourceLayer::OnEntityAdded(SimEntity& entity) {
    if (!linkedConfig_->HostEntityTypes.contains(entity.DescriptorName())) return;
    // An entity can come both from the event and from the walk in WorldLoaded; counting it twice
    // would leave its cells covered after its removal.
    if (hostCoverage_.contains(entity.ID())) return;
    std::vector<PackedCell> cells;
    if (const auto* occupier = entity.GetOrDefault<Common::CellOccupier>())
        for (const auto& [cell, slot] : occupier->CellsTaken()) cells.push_back(cell);
    for (PackedCell cell : cells) ++hostCells_[cell];
    // The cells are kept as they were when the entity was added, so removal takes back exactly
    // what was counted, wherever the entity stands by then. A host without an occupier is stored
    // with no cells.
    hostCoverage_.emplace(entity.ID(), std::move(cells));
}

void LinkedResourceLayer::OnEntityRemoved(SimEntity& entity) {
    auto it = hostCoverage_.find(entity.ID());
    if (it == hostCoverage_.end()) return;
    for (PackedCell cell : it->second) {
        auto covered = hostCells_.find(cell);
        // Two hosts on one cell give a count of 2; removing one leaves 1 and the cell stays
        // covered, removing the other erases the entry.
        if (covered != hostCells_.end() && --covered->second <= 0) hostCells_.erase(covered);
    }
    hostCoverage_.erase(it);
}

std::string_view LinkedResourceLayer::TerrainNameOf(PackedCell cell) const {
    return map_->Rules()->TileSet().TerrainTypeName(map_->TerrainTypeIndexOfCell(cell));
}

uint8_t LinkedResourceLayer::RampOf(PackedCell cell) const {
    const auto& ramps = map_->Ramps();
    // A cell outside the ramp layer counts as flat.
    return ramps.Contains(cell) ? ramps[cell] : 0;
}

bool LinkedResourceLayer::AllowsKindAt(std::string_view kindName, PackedCell cell) const {
    using namespace LinkedResourceLayerDetail;
    if (!map_->Contains(cell)) return false;
    const uint8_t ramp = RampOf(cell);
    if (ramp > HighestSimpleRamp) return false;
    const Common::ResourceKindDefinition* kind = linkedConfig_->FindKind(kindName);
    if (kind == nullptr || !kind->AllowedTerrain.contains(std::string(TerrainNameOf(cell)))) return false;
    const bool linked = kindName == linkedConfig_->LinkedType;
    // Only flat cells need a connecting neighbour, and one of the four is enough. A cell of ramp 3
    // skips this test, while one of ramp 5 was refused above.
    if (ramp == 0) {
        const bool connected = std::any_of(std::begin(Neighbours), std::end(Neighbours), [&](CellOffset offset) {
            return linked ? LinkedTypeConnects(cell, cell + offset) : OtherTypeConnects(cell, cell + offset);
        });
        if (!connected) return false;
    }
    // The linked type may lie under a footprint; other kinds need the cell free.
    return linked || !footprints_->IsOccupied(cell);
}

bool LinkedResourceLayer::LinkedTypeConnects(PackedCell from, PackedCell to) const {
    if (!map_->Contains(to)) return false;
    // Comes before the ramp and terrain tests, so a host cell connects whatever ground it stands
    // on.
    if (IsHostCell(to)) return true;
    // From ramp 0 to ramp 6 there is no connection; from ramp 2 to ramp 6 the terrain below
    // decides.
    if (RampOf(from) == 0 && RampOf(to) > LinkedResourceLayerDetail::HighestSimpleRamp) return false;
    const Common::ResourceKindDefinition* linked = linkedConfig_->FindKind(linkedConfig_->LinkedType);
    if (linked == nullptr) return false;
    const std::string terrain(TerrainNameOf(to));
    // Looks at the neighbour's ground, not at its resource, so the neighbour need not hold any of
    // the linked type yet.
    return terrain == linked->TerrainKind || linked->AllowedTerrain.contains(terrain);
}

bool LinkedResourceLayer::OtherTypeConnects(PackedCell, PackedCell to) const {
    // Fails only for a neighbour off the map or holding the linked type, so a flat cell is refused
    // to another kind when all four neighbours are like that.
    return map_->Contains(to) && GetResource(to).KindName != linkedConfig_->LinkedType;
}

const TypeInfo& LinkedResourceLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LinkedResourceLayer>("LinkedResourceLayer")
                                      .Base<Common::ResourceFieldLayer>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Tesk
