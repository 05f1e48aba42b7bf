#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlayItems.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/DebugTextOverlaySettings.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/ExitOverlaySource.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/ExitPointConfig.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

const GridMap& ExitOverlayItemsMapOf(const SimulationWorld& world) {
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The exit overlay's world has no map.");
    return *map;
}

bool Contains(const std::vector<PackedCell>& cells, PackedCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

PackedCell ExitOverlayItems::ExitCellOf(const SimEntity& entity, const ExitPointConfig& exit) {
    return entity.Location() + exit.ExitCell;
}

Int3Position ExitOverlayItems::SpawnPositionOf(const SimEntity& entity, const ExitPointConfig& exit) {
    return entity.CenterPosition() + exit.SpawnOffset;
}

ArgbColor ExitOverlayItems::OwnerColour() const {
    const ParticipantObject* owner = entity_->Owner();
    if (owner == nullptr)
        throw NullReferenceError("The entity " + entity_->ToString() + " has no owner to colour its exits.");
    return owner->CurrentColour();
}

RenderablePtr ExitOverlayItems::Label(PackedCell cell, ArgbColor colour) const {
    const DebugTextOverlaySettings& settings = *source_->OverlaySettings();
    const Int3Position centre = ExitOverlayItemsMapOf(*shown_).CellCentre(cell);
    return std::make_shared<WorldTextItem>(settings.OverlayFont(), settings.OverlayColours(), centre, 0, colour,
                                           (cell - entity_->Location()).ToString());
}

void ExitOverlayItems::Begin() {
    const DebugTextOverlaySettings* settings = source_->OverlaySettings();
    if (settings == nullptr || !settings->OverlayEnabled()) {
        pass_ = Pass::Done;
        return;
    }
    std::vector<PackedCell>& exitCells = source_->Caches().ExitCells;
    exitCells.clear();
    for (const ExitPointConfig* exit : source_->Exits()) {
        if (exit == nullptr) throw NullReferenceError("An exit of the entity " + entity_->ToString() + " is null.");
        exitCells.push_back(ExitCellOf(*entity_, *exit));
    }
    pass_ = Pass::ExitLabels;
    next_ = 0;
    if (!source_->ShowsExitCellLabels()) EnterRingPass();
}

void ExitOverlayItems::EnterRingPass() {
    pass_ = Pass::RingLabels;
    next_ = 0;
    if (!source_->ShowsRingLabels()) {
        EnterLinePass();
        return;
    }
    std::vector<PackedCell> footprint;
    if (const CellOccupier* occupier = entity_->GetOrDefault<CellOccupier>())
        for (const std::pair<PackedCell, CellSlot>& taken : occupier->CellsTaken())
            footprint.push_back(OccupiedCellOf(taken));
    std::vector<PackedCell>& ring = source_->Caches().RingCells;
    ring.clear();
    for (PackedCell cell : CellsWithNeighbours(footprint, true))
        if (!Contains(footprint, cell)) ring.push_back(cell);
}

void ExitOverlayItems::EnterLinePass() {
    pass_ = Pass::SpawnLines;
    next_ = 0;
    if (!source_->ShowsSpawnLines()) {
        pass_ = Pass::Done;
        return;
    }
    std::vector<Int3Position>& spawns = source_->Caches().SpawnPositions;
    spawns.clear();
    for (const ExitPointConfig* exit : source_->Exits()) spawns.push_back(SpawnPositionOf(*entity_, *exit));
}

RenderablePtr ExitOverlayItems::Produce(int32_t) {
    if (pass_ == Pass::Start) Begin();
    ExitOverlayCaches& caches = source_->Caches();
    if (pass_ == Pass::ExitLabels) {
        if (next_ < caches.ExitCells.size()) return Label(caches.ExitCells[next_++], OwnerColour());
        EnterRingPass();
    }
    if (pass_ == Pass::RingLabels) {
        while (next_ < caches.RingCells.size()) {
            const PackedCell cell = caches.RingCells[next_++];
            if (!Contains(caches.ExitCells, cell)) return Label(cell, RingColour);
        }
        EnterLinePass();
    }
    if (pass_ == Pass::SpawnLines) {
        while (next_ < caches.SpawnPositions.size()) {
            const std::size_t i = next_++;
            const Int3Position spawn = caches.SpawnPositions[i];
            if (spawn == entity_->CenterPosition()) continue;
            if (i >= caches.ExitCells.size())
                throw IndexOutOfRangeError("The exit overlay has fewer exit cells than spawn positions.");
            const Int3Position end = ExitOverlayItemsMapOf(entity_->World()).CellCentre(caches.ExitCells[i]);
            return std::make_shared<GradientLineItem>(spawn, end, 1.0f, OwnerColour());
        }
        pass_ = Pass::Done;
    }
    return nullptr;
}

} // namespace Veltor::Common
