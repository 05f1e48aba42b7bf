/*
 * Filters for entity and component queries that hold plain pointers, so the entities, owners and
 * name sets behind them must outlive the filter.
 */
#include "Veltor.Mods.Common/Movement/Cells/EntityPredicates.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

namespace Veltor::Common {

bool IsAlliedOfType::operator()(const SimEntity& x) const {
    if (Entity == nullptr || TypeNames == nullptr)
        throw NullReferenceError("The allied-kind test is missing its state.");
    if (Entity->Owner() == nullptr) throw NullReferenceError("The allied-kind test's entity has no owner.");
    // The stance is read from the held entity's owner toward x's owner, not the other way round.
    return Entity->Owner()->StanceToward(x.Owner()) == ParticipantRelation::Ally &&
           TypeNames->contains(x.DescriptorName());
}

bool IsOwnedOfType::operator()(const SimEntity& x) const {
    if (TypeNames == nullptr) throw NullReferenceError("The owned-kind test has no kind names.");
    // A null Owner is no error here: it matches entities that have no owner.
    return x.Owner() == Owner && TypeNames->contains(x.DescriptorName());
}

bool IsOnGroundExcept::operator()(const SimEntity& x) const {
    // Compared by address, so a null First or Second excludes nothing. The two excluded entities
    // are answered before the map is needed.
    if (&x == First || &x == Second) return false;
    const GridMap* map = x.World().Map();
    if (map == nullptr) throw NullReferenceError("The world has no map.");
    return map->HeightAboveTerrain(x.CenterPosition()) == 0;
}

bool PausedFlag::operator()(const TwoConditionComponent& x) const noexcept { return x.IsPaused(); }

} // namespace Veltor::Common
