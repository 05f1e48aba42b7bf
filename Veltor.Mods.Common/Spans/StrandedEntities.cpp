#include "Veltor.Mods.Common/Spans/StrandedEntities.h"

#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Spans/CellStayCheck.h"

#include <vector>

namespace Veltor::Common {

bool IsStrandedIn(const SimEntity& entity, PackedCell cell) {
    // A ground mover's own stay test is about what else occupies the cell;
    // stranded means the ground under it no longer carries it.
    if (const GroundMover* mover = GroundMover::Of(entity)) return !mover->CanExistInCell(cell);
    if (const auto* check = dynamic_cast<const CellStayCheck*>(entity.Position())) return !check->CanStayIn(cell);
    return false;
}

void KillStrandedEntities(SimEntity& killer, std::span<const PackedCell> cells, DamageKindSet kinds,
                          std::optional<uint8_t> layer) {
    const CellIndexService* index = killer.World().CellIndex();
    if (index == nullptr) return;
    for (PackedCell piece : cells) {
        const PackedCell cell = layer ? PackedCell(piece.X(), piece.Y(), *layer) : piece;
        // A copy: the kills may change what the index lists.
        const std::vector<SimEntity*> standing = index->EntitiesAt(cell);
        for (SimEntity* entity : standing)
            if (entity != nullptr && IsStrandedIn(*entity, cell)) KillEntity(*entity, &killer, kinds);
    }
}

} // namespace Veltor::Common
