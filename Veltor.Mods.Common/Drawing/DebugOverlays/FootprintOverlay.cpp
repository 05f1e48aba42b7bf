/*
 * Builds the labels and lines that show an entity's exit cells, occupied cells and spawn
 * positions. Create gathers the world's text settings and the entity's exit configurations once;
 * GetDrawItems then recomputes cells and positions from the entity on each enabled pass. The
 * footprint cells are computed first because both later stages depend on them: the occupied cells
 * are filtered against them and the links start from them.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlay.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlayItems.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/FootprintOverlayConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> FootprintOverlayConfig::Create(EntityInitContext& context) const {
    const SimEntity* worldEntity = context.World().WorldEntity();
    const DebugTextOverlaySettings* resources =
        worldEntity != nullptr ? worldEntity->GetOrDefault<DebugTextOverlaySettings>() : nullptr;
    std::vector<const ExitPointConfig*> sources;
    // An entity without a descriptor gets an overlay without exits, which can still label occupied
    // cells.
    if (const EntityDescriptor* descriptor = context.Entity().Descriptor())
        for (const ExitPointConfig* exit : descriptor->ConfigsOfType<ExitPointConfig>()) sources.push_back(exit);
    return std::make_unique<FootprintOverlay>(*this, resources, std::move(sources));
}

const TypeInfo& FootprintOverlayConfig::StaticType() {
    using C = FootprintOverlayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FootprintOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ShowOccupiedCells", &C::ShowOccupiedCells)
                                      .Field("ShowFootprintCells", &C::ShowFootprintCells)
                                      .Field("ShowLinks", &C::ShowLinks)
                                      .Creatable();
    return info;
}

FootprintOverlay::FootprintOverlay(const FootprintOverlayConfig& config, const DebugTextOverlaySettings* resources,
                                   std::vector<const ExitPointConfig*> cellSources)
    : config_(&config), resources_(resources), cellSources_(std::move(cellSources)) {}

RenderableList FootprintOverlay::GetDrawItems(const SimEntity& entity) {
    RenderableList items;
    // Leaves before the caches are cleared, so while the overlay is off they keep what the last
    // enabled pass stored. The missing map below is therefore an error only while the overlay is
    // on.
    if (resources_ == nullptr || !resources_->OverlayEnabled()) return items;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("The footprint overlay's world has no map.");
    const ParticipantObject* owner = entity.Owner();
    const ArgbColor colour = owner != nullptr ? owner->CurrentColour() : ArgbColor(0xFFFFFFFFu);
    const PackedCell origin = entity.Location();
    // Places the text at the cell itself but prints its offset from the entity: for an entity at
    // (10, 7), cell (12, 7) is labelled with the offset (2, 0).
    const auto label = [&](PackedCell cell, ArgbColor in) {
        items.push_back(std::make_shared<WorldTextItem>(resources_->OverlayFont(), resources_->OverlayColours(),
                                                        map->CellCentre(cell), 0, in, (cell - origin).ToString()));
    };

    // Filled even when ShowFootprintCells is off, since the occupied cells and the links below
    // read it. Exits that share a cell each add an entry, which keeps index i matched to exit i.
    footprintCells_.clear();
    for (const ExitPointConfig* source : cellSources_)
        footprintCells_.push_back(ExitOverlayItems::ExitCellOf(entity, *source));
    if (config_->ShowFootprintCells)
        for (PackedCell cell : footprintCells_) label(cell, colour);

    if (config_->ShowOccupiedCells) {
        // The cache takes every occupied cell, footprint cells included; the filter below applies
        // to the labels only. With ShowOccupiedCells off it is not cleared and keeps its earlier
        // content.
        otherCells_.clear();
        if (const CellOccupier* occupier = entity.GetOrDefault<CellOccupier>())
            for (const std::pair<PackedCell, CellSlot>& taken : occupier->CellsTaken())
                otherCells_.push_back(ExitOverlayItems::OccupiedCellOf(taken));
        for (PackedCell cell : otherCells_)
            if (std::find(footprintCells_.begin(), footprintCells_.end(), cell) == footprintCells_.end())
                label(cell, OccupiedColour);
    }

    if (config_->ShowLinks) {
        linkTargets_.clear();
        for (const ExitPointConfig* source : cellSources_)
            linkTargets_.push_back(ExitOverlayItems::SpawnPositionOf(entity, *source));
        const Int3Position centre = entity.CenterPosition();
        // Both lists are built from cellSources_ in the same order, so equal indexes belong to the
        // same exit. Skipping or merging entries in one of them would join a cell to another
        // exit's spawn position.
        const std::size_t pairs = std::min(linkTargets_.size(), footprintCells_.size());
        for (std::size_t i = 0; i < pairs; ++i)
            if (linkTargets_[i] != centre)
                items.push_back(std::make_shared<GradientLineItem>(map->CellCentre(footprintCells_[i]), linkTargets_[i],
                                                                   1.0f, colour));
    }
    return items;
}

RenderableList FootprintOverlay::OverlayRenderables(const SimEntity& entity, WorldRenderer&) {
    return GetDrawItems(entity);
}

const TypeInfo& FootprintOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintOverlay>("FootprintOverlay").Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
