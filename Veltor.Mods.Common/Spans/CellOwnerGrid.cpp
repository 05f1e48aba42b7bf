#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include "Veltor.Game/Simulation/EntityDescriptor.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Components/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Helpers/FootprintCells.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGridConfig.h"

#include <vector>

namespace Veltor::Common {

CellOwnerGrid* CellOwnerGrid::Of(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity != nullptr ? worldEntity->GetOrDefault<CellOwnerGrid>() : nullptr;
}

SimEntity* CellOwnerGrid::EntitiesAt(PackedCell cell) const {
    SimEntity* const* owner = owners_.Find(cell);
    return owner != nullptr ? *owner : nullptr;
}

bool CellOwnerGrid::Claim(PackedCell cell, SimEntity& entity) {
    if (SimEntity* const* owner = owners_.Find(cell)) return *owner == &entity;
    owners_.Add(cell, &entity);
    return true;
}

void CellOwnerGrid::Release(PackedCell cell, const SimEntity& entity) {
    SimEntity* const* owner = owners_.Find(cell);
    if (owner != nullptr && *owner == &entity) owners_.Remove(cell);
}

void CellOwnerGrid::ClaimCells(SimEntity& entity, std::span<const PackedCell> cells) {
    for (PackedCell cell : cells) Claim(cell, entity);
}

void CellOwnerGrid::ReleaseCells(const SimEntity& entity, std::span<const PackedCell> cells) {
    for (PackedCell cell : cells) Release(cell, entity);
}

void CellOwnerGrid::AddFootprint(SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const FootprintComponentConfig* footprint =
        descriptor != nullptr ? descriptor->GetConfigOrDefault<FootprintComponentConfig>() : nullptr;
    if (footprint == nullptr) return;
    for (PackedCell cell : EnumerateUnoccupiedFootprintCells(*footprint, entity.Location())) Claim(cell, entity);
}

void CellOwnerGrid::RemoveFootprint(const SimEntity& entity) {
    std::vector<PackedCell> owned;
    for (const auto& [cell, owner] : owners_)
        if (owner == &entity) owned.push_back(cell);
    for (PackedCell cell : owned) owners_.Remove(cell);
}

const TypeInfo& CellOwnerGrid::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellOwnerGrid>("CellOwnerGrid");
    return info;
}

std::unique_ptr<Object> CellOwnerGridConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellOwnerGrid>();
}

const TypeInfo& CellOwnerGridConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellOwnerGridConfig>("CellOwnerGridConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
