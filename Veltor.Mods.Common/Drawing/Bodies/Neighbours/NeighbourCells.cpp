/*
 * Stateless helpers for bodies that react to adjacent cells: a grid lookup, a random draw, and a
 * task queued on the entity's world that holds the entity weakly.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourCells.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include <memory>

namespace Veltor::Common {

SimEntity* NeighbourAt(const CellOwnerGrid* grid, const SimEntity& entity, CellOffset offset) {
    if (grid == nullptr) return nullptr;
    return grid->EntitiesAt(entity.Location() + offset);
}

const std::string& PickNeighbourSequence(const std::vector<std::string>& names) {
    // The result refers into the caller's list, so it lasts only as long as that list.
    return names[static_cast<std::size_t>(ProcessRandom().Next(static_cast<int32_t>(names.size())))];
}

void RefreshAtFrameEnd(SimEntity& entity, std::function<void(SimEntity&)> update) {
    // The weak pointer keeps a queued task from prolonging the entity's life; an entity still held
    // elsewhere may already be disposed, hence the second test.
    std::weak_ptr<SimEntity> target = entity.weak_from_this();
    entity.World().AddFrameEndTask([target, update = std::move(update)](SimulationWorld&) {
        std::shared_ptr<SimEntity> alive = target.lock();
        if (alive != nullptr && !alive->Disposed()) update(*alive);
    });
}

} // namespace Veltor::Common
