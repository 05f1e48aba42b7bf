/*
 * Collects the ring of cells around the footprint and the units standing on it, then yields one
 * silent move command per unit. The units are gathered in full before the first yield, because the
 * caller runs between two yields and may change the cell index by carrying out a command. Whether
 * a unit can enter a ring cell is tested only when its turn comes, so that answer reflects the
 * world at that moment.
 */
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideCommands.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

Generator<CommandRecord> MoveAsideCommands::Enumerate() const {
    if (participant_ == nullptr) throw NullReferenceError("Moving units aside needs a participant.");
    SimulationWorld& world = participant_->World();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError("The participant's world has no map.");
    const CellIndexService* index = world.CellIndex();
    if (index == nullptr) throw NullReferenceError("The participant's world has no cell index.");

    // Neighbours that belong to the footprint are dropped, as a unit sent there would still be in
    // the way, and so are cells off the map.
    std::vector<PackedCell> ring;
    for (PackedCell cell : CellsWithNeighbours(cells_, true))
        if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end() && map->Contains(cell)) ring.push_back(cell);

    // The shared pointer keeps the entity, and with it the mover it owns, alive while the
    // enumeration is suspended.
    struct Pair {
        std::shared_ptr<SimEntity> Entity;
        EntityMover* Mover;
    };
    std::vector<Pair> pairs;
    for (PackedCell cell : cells_)
        for (SimEntity* e : index->EntitiesAt(cell)) {
            // Units with something to do are left alone. A null excluded_ matches no entity and so
            // excludes none.
            if (e->Owner() != participant_ || !e->IsIdle() || e == excluded_.get()) continue;
            if (EntityMover* mover = e->GetOrDefault<EntityMover>()) pairs.push_back({e->shared_from_this(), mover});
        }

    for (const Pair& pair : pairs) {
        PackedCell destination;
        // Ground movers are recognised first; IsFlying is asked only of the other kinds, and one
        // that is not flying gets no command.
        if (auto* ground = dynamic_cast<GroundMover*>(pair.Mover)) {
            std::vector<PackedCell> candidates;
            for (PackedCell cell : ring)
                if (ground->CanEnterCell(cell, nullptr, 3)) candidates.push_back(cell);
            // With nowhere to go the unit stays where it is, and the units after it are still
            // handled.
            if (candidates.empty()) continue;
            destination = PickCellFor(*pair.Entity, candidates);
        } else if (pair.Mover->IsFlying()) {
            destination = pair.Entity->Location();
        } else {
            continue;
        }
        CommandRecord command = CommandRecord::CreateWithTarget(std::string(GroundMover::MoveCommand), pair.Entity,
                                                                CommandTarget::Cell(*map, destination, 0), false);
        command.SetSilent(true);
        co_yield command;
    }
}

} // namespace Veltor::Common
