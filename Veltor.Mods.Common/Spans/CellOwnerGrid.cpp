/*
 * Keeps one owning entity per map cell. Footprint calls work out the entity's cells from its
 * descriptor and current location and pass them to the plain claim and release calls, which do the
 * writing. Since nothing remembers what was claimed, an entity has to be removed while it still
 * stands where it was added, or its old cells keep it as owner.
 */
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

namespace {

// Lets the constructor shape the grid in its initialiser list, with a clear error when there is no
// map.
const GridMap& CellOwnerGridMapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The cell owner grid needs a world with a map.");
    return *map;
}

// Null both for an entity without a descriptor and for a descriptor without a footprint; adding
// treats that as an error, removing ignores it.
const FootprintComponentConfig* FootprintOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
}

// Copied into a vector because claim and release take a contiguous span.
std::vector<PackedCell> FootprintCellsOf(const FootprintComponentConfig& footprint, const SimEntity& entity) {
    std::vector<PackedCell> cells;
    for (PackedCell cell : EnumerateUnoccupiedFootprintCells(footprint, entity.Location())) cells.push_back(cell);
    return cells;
}

} // namespace

CellOwnerGrid::CellOwnerGrid(SimulationWorld& world) : owners_(CellOwnerGridMapOf(world)) {}

// Looks the grid up on each call and caches nothing; null also when the world has no entity of its
// own yet.
CellOwnerGrid* CellOwnerGrid::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<CellOwnerGrid>() : nullptr;
}

SimEntity* CellOwnerGrid::EntitiesAt(PackedCell cell) const {
    // A cell beyond a row's end would otherwise read the next row's entry.
    if (!owners_.Contains(cell)) return nullptr;
    return owners_[cell].get();
}

void CellOwnerGrid::ClaimCells(SimEntity& entity, std::span<const PackedCell> cells) {
    // Needs an entity already managed by a shared pointer, otherwise the standard library throws.
    const std::shared_ptr<SimEntity> owner = entity.shared_from_this();
    for (PackedCell cell : cells)
        if (owners_.Contains(cell)) owners_.Set(cell, owner);
}

void CellOwnerGrid::ReleaseCells(const SimEntity& entity, std::span<const PackedCell> cells) {
    // If A claimed cells 1 and 2 and B then claimed 2, releasing A clears 1 and leaves 2 to B.
    for (PackedCell cell : cells)
        if (owners_.Contains(cell) && owners_[cell].get() == &entity) owners_.Set(cell, nullptr);
}

void CellOwnerGrid::AddFootprint(SimEntity& entity) {
    const FootprintComponentConfig* footprint = FootprintOf(entity);
    if (footprint == nullptr)
        throw NullReferenceError(fmt::format("{} has no footprint to claim cells with.", entity.ToString()));
    ClaimCells(entity, FootprintCellsOf(*footprint, entity));
}

void CellOwnerGrid::RemoveFootprint(const SimEntity& entity) {
    const FootprintComponentConfig* footprint = FootprintOf(entity);
    if (footprint == nullptr) return;
    ReleaseCells(entity, FootprintCellsOf(*footprint, entity));
}

const TypeInfo& CellOwnerGrid::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellOwnerGrid>("CellOwnerGrid");
    return info;
}

std::unique_ptr<Object> CellOwnerGridConfig::Create(EntityInitContext& context) const {
    // The grid copies nothing from this configuration, which holds no settings.
    return std::make_unique<CellOwnerGrid>(context.World());
}

const TypeInfo& CellOwnerGridConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellOwnerGridConfig>("CellOwnerGridConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
