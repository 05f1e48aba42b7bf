#pragma once

// What one bot did in a headless match, as the runner saw it from outside
// the simulation: the orders issued for its entities, the structures and
// other units that came into the world under its ownership after the start
// (its starting units are not counted), the resources its account earned,
// the hit points its opponents' entities lost, and what its entities did
// that the rules note as match activity, by kind.

#include <cstdint>
#include <map>
#include <string>

namespace Veltor::Common {

struct BotMatchCounters {
    // The bot's name in the session ("Bot 1"), as the match plan numbers it.
    std::string Name;
    std::string Slot;
    // The faction asked for (which may be a random choice) and the one the
    // world resolved it to.
    std::string Faction;
    std::string FactionPlayed;
    std::string BotType;
    int32_t ClientIndex = 0;
    // The participant's outcome at the end (0: still playing, 1: won,
    // 2: lost).
    int32_t Outcome = 0;
    int64_t Commands = 0;
    int64_t StructuresPlaced = 0;
    int64_t UnitsMade = 0;
    int64_t ResourcesDelivered = 0;
    int64_t DamageDealt = 0;
    std::map<std::string, int64_t, std::less<>> Activity;
};

} // namespace Veltor::Common
