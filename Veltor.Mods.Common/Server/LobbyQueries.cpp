/*
 * Small stateless tests over lobby clients, plus the conversion of a map's player definition into
 * a lobby slot. The conversion gives nothing for a definition that is not playable, so callers
 * must handle an empty result.
 */
#include "Veltor.Mods.Common/Server/LobbyQueries.h"

#include "Veltor.Game/Session/LobbyClientFilters.h"
#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Common {

bool LobbyQueries::IsHuman(const SessionClient& client) noexcept { return IsHumanClient(client); }

bool LobbyQueries::IsUnslottedHuman(const SessionClient& client) noexcept {
    return !client.IsBot() && !client.Slot.has_value();
}

// A definition without a name gets the empty key.
std::optional<SessionSlot> LobbyQueries::CaptureFlagsRecord(const PlayerReference& definition) {
    if (!definition.Playable) return std::nullopt;
    SessionSlot slot;
    slot.Key = definition.Name.value_or("");
    slot.Closed = false;
    slot.AllowsBots = definition.AllowBots;
    slot.LockFaction = definition.LockFaction;
    slot.LockColour = definition.LockColour;
    slot.LockTeam = definition.LockTeam;
    slot.LockHandicap = definition.LockHandicap;
    slot.LockSpawn = definition.LockSpawn;
    slot.Required = definition.Required;
    return slot;
}

// The test keeps the pointer, not a copy, so the vector must outlive it. With {1, 2} the value 3
// passes; once 3 is added, it fails.
std::function<bool(int32_t)> LobbyQueries::NotIn(const std::vector<int32_t>* collection) {
    if (collection == nullptr) throw NullReferenceError("a lobby value test has no collection");
    return [collection](int32_t value) {
        return std::find(collection->begin(), collection->end(), value) == collection->end();
    };
}

} // namespace Veltor::Common
