/*
 * Maps a client's reported map status to the texts of its slot row, keeping no state between
 * calls.
 */
#include "Veltor.Mods.Common/UI/Lobby/MapStatusTexts.h"

#include "Veltor.Game/Services/ProgressStatus.h"
#include "Veltor.Game/Session/SessionClient.h"

#include <fmt/format.h>

namespace Veltor::Common {

MapStatusTexts MapStatusTexts::ForClient(const SessionClient* client, std::string_view mapId, bool enabled) {
    // The order matters: the null test guards every read of the client, and the optional is tested
    // before it is dereferenced.
    if (!enabled || client == nullptr || client->IsBot() || !client->IdentityText || *client->IdentityText != mapId)
        return {false, {}, {}};
    switch (static_cast<MapStatusKind>(client->StatusA)) {
    case MapStatusKind::Available: return {false, {}, {}};
    case MapStatusKind::Downloading:
        // Zero counts as known: 0 gives "0%", 42 gives "42%", and -1 gives "...".
        if (client->StatusB >= 0) return {true, fmt::format("{}{}", client->StatusB, PercentSuffix), {}};
        return {true, std::string(WaitingText), {}};
    case MapStatusKind::Unsupported:
    case MapStatusKind::Invalid: return {true, {}, std::string(UnusableText)};
    default: return {true, std::string(WaitingText), {}};
    }
}

} // namespace Veltor::Common
