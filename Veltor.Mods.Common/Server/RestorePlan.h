#pragma once

// A complete lobby state prepared from a saved skirmish setup on copies:
// applying it only assigns these values to the live lobby.

#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SessionSlot.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Server/ClientPair.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor {
class LobbyMapRules;
}

namespace Veltor::Common {

struct RestorePlan {
    // The saved map and its rules.
    std::string MapId;
    std::shared_ptr<const LobbyMapRules> Rules;
    // A copy of the lobby's settings, on the saved map with the saved options.
    SessionGlobalSettings GlobalSettings;
    OrderedMap<std::string, SessionSlot> Slots;
    std::set<int32_t> DisabledSpawnPoints;
    // One per human client, in lobby order.
    std::vector<ClientPair> ClientPairs;
    // The saved bots, in file order; their indices are placeholders (-1,
    // -2, ...) until the plan is applied.
    std::vector<SessionClient> NewBots;
};

} // namespace Veltor::Common
