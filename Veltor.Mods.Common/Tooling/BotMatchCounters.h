#pragma once

// What one bot did in a headless match, as the runner saw it from outside
// the simulation: the orders issued for its entities, the structures and
// other units that came into the world under its ownership after the start
// (its starting units are not counted), the resources its account earned,
// and the hit points its opponents' entities lost.

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct BotMatchCounters {
    std::string Slot;
    std::string Faction;
    std::string BotType;
    int32_t ClientIndex = 0;
    // The participant's outcome at the end (0: still playing).
    int32_t Outcome = 0;
    int64_t Commands = 0;
    int64_t StructuresPlaced = 0;
    int64_t UnitsMade = 0;
    int64_t ResourcesDelivered = 0;
    int64_t DamageDealt = 0;
};

} // namespace Veltor::Common
