#pragma once

// Who holds a spawn point, as map previews and the spawn point tooltip
// show it: the holder's name (a bot's name localised), faction, colour,
// team (0 for none) and the spawn point itself.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <string>

namespace Veltor {
class SessionClient;
}

namespace Veltor::Common {

struct SpawnOccupant {
    std::string Name{};
    std::string FactionId{};
    ArgbColor Colour{};
    int32_t Team = 0;
    int32_t SpawnPoint = 0;

    static SpawnOccupant FromClient(const SessionClient& client);

    friend bool operator==(const SpawnOccupant&, const SpawnOccupant&) = default;
};

} // namespace Veltor::Common
