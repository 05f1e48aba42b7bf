#pragma once

// One participant's entities in the world whose descriptor name is one of a
// set, in the order they entered the world, kept current as entities enter
// and leave it and change owner. An entity the index lists is in the world.
// Dispose stops it following the world; it disposes itself when destroyed.

#include "Veltor.Mods.Common/Helpers/LiveFilteredSet.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

class OwnedEntityIndex final : public OwnedKindSet {
public:
    OwnedEntityIndex(SimulationWorld& world, std::span<const std::string> descriptorNames,
                     const ParticipantObject& participant)
        : OwnedKindSet(world, descriptorNames, &participant) {}
    // The names as a configuration's name set holds them, in its order.
    OwnedEntityIndex(SimulationWorld& world, const std::set<std::string>& descriptorNames,
                     const ParticipantObject& participant)
        : OwnedEntityIndex(world, std::vector<std::string>(descriptorNames.begin(), descriptorNames.end()),
                           participant) {}

    int32_t Count() const noexcept { return static_cast<int32_t>(Items().size()); }
    const std::vector<SimEntity*>& Entities() const noexcept { return Items(); }
    // One entity drawn with random.Next(Count()); null, without a draw, when
    // the index is empty.
    SimEntity* RandomEntity(MtRandom& random) const;
};

} // namespace Veltor::Common
