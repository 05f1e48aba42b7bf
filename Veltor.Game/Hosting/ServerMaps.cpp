// The host's map checks: which maps the lobby may take, and the map
// status that reaches the lobby.

#include "Veltor.Game/Hosting/Server.h"

#include "Veltor.Game/Hosting/MapStatusCache.h"

namespace Veltor {

namespace {

// Available here, or offered for download.
bool IsUsableStatus(std::optional<int32_t> status) { return status == 0 || status == 3; }

} // namespace

bool Server::IsMapUnavailable(std::optional<std::string_view> mapId) const {
    if (!mapId || mapId->empty()) return true;
    return !IsUsableStatus(content_.MapStatusOf ? content_.MapStatusOf(*mapId) : std::nullopt);
}

bool Server::IsMapAllowed(std::optional<std::string_view> mapId) const {
    if (!mapId || mapId->empty()) return false;
    if (allowedMaps_ && !allowedMaps_->contains(std::string(*mapId))) return false;
    return IsUsableStatus(content_.MapStatusOf ? content_.MapStatusOf(*mapId) : std::nullopt);
}

void Server::OnMapStatusChanged(std::string_view mapId, int32_t status) {
    std::lock_guard lock(lobbyLock_);
    SessionGlobalSettings& global = lobbyInfo_.GlobalSettings;
    if (global.MapId != mapId) return;
    global.StateFlags = status;
    SyncLobbyInfo();
}

} // namespace Veltor
