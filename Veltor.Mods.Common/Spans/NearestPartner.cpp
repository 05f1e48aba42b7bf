/*
 * Picks a partner in one pass over the world's entities, filtering out unfit candidates first and
 * ranking the rest by a key of ownership, then distance; an entity without an owner, or an empty
 * kind list, gives null.
 */
#include "Veltor.Mods.Common/Spans/NearestPartner.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Veltor::Common {

SimEntity* FindNearestPartner(const SimEntity& entity, std::span<const std::string> kinds) {
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return nullptr;
    const PackedCell at = entity.Location();
    SimEntity* best = nullptr;
    std::pair<bool, int64_t> bestKey{};
    for (const auto& [id, candidate] : entity.World().EntitiesById()) {
        if (candidate == nullptr || !candidate->InWorld() || candidate->IsDead()) continue;
        if (!owner->IsAlliedWith(candidate->Owner())) continue;
        if (std::find(kinds.begin(), kinds.end(), candidate->DescriptorName()) == kinds.end()) continue;
        const PackedCell cell = candidate->Location();
        // Widened to 64 bits before subtracting, so that the differences and their squares are not
        // computed in a narrower type.
        const int64_t dx = static_cast<int64_t>(cell.X()) - at.X(), dy = static_cast<int64_t>(cell.Y()) - at.Y();
        // False sorts before true: an own entity 3 and 4 cells off has {false, 25} and beats an
        // allied one next door with {true, 1}.
        const std::pair<bool, int64_t> key{candidate->Owner() != owner, dx * dx + dy * dy};
        // Strictly better only: of equal keys the first in ID order stays.
        if (best == nullptr || key < bestKey) {
            best = candidate.get();
            bestKey = key;
        }
    }
    return best;
}

} // namespace Veltor::Common
