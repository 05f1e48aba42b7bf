/*
 * Collects the matching entities already in the world and judges later ones with the same name
 * test.
 */
#include "Veltor.Mods.Common/AI/NamedEntityIndex.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

// The base is constructed before names_, so Start gets a name set of its own instead of reading
// the member too early.
NamedEntityIndex::NamedEntityIndex(SimulationWorld& world, std::span<const std::string> descriptorNames)
    : LiveFilteredSet(&world, Start(world, KindNameSet(descriptorNames))), names_(KindNameSet(descriptorNames)) {}

std::vector<SimEntity*> NamedEntityIndex::Start(const SimulationWorld& world, const std::set<std::string>& names) {
    std::vector<SimEntity*> start;
    for (SimEntity* e : WorldEntities(world))
        if (IsNamedKind(*e, names)) start.push_back(e);
    return start;
}

bool NamedEntityIndex::Accepts(const SimEntity& item) const { return IsNamedKind(item, names_); }

} // namespace Veltor::Common
