// The lobby's map status: the clients' status reports, the throttled
// records the tick sends, the reset of ready states and statuses.

#include "Veltor.Mods.Common/Server/LobbyRequestHandlers.h"

#include "Veltor.Game/Hosting/KickPoll.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Network/Commands/EngineCommandNames.h"
#include "Veltor.Game/Session/LobbyClientFilters.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <mutex>

namespace Veltor::Common {

namespace {

bool ChecksLobbyMaps(const Server& server) noexcept { return server.IsNetworkHost(); }

// The record is built from the client as it is now, not from the one stored when the change was
// noted, so a delayed broadcast carries the latest status.
void BroadcastStatusOf(Server& server, const SessionClient& client) {
    server.BroadcastCommand(CommandRecord::CreateNamed(std::string(EngineCommandNames::MapProgress), true,
                                                       ProgressRecord::FromClient(client).ToString()));
}

} // namespace

// Clients send the status without its prefix, so StatusPrefix is put back before parsing. A text
// that parses but is not valid for the given map is refused just like an unreadable one.
std::optional<ProgressStatus> LobbyRequestHandlers::TryParseStatusReport(std::string_view text,
                                                                         std::string_view mapId) {
    ProgressStatus status;
    if (!ProgressStatus::TryParse(std::string(StatusPrefix) + std::string(text), status)) return std::nullopt;
    if (!status.IsValidFor(mapId)) return std::nullopt;
    return status;
}

// The number tells the caller what to do. 0 means refused, which covers a lobby without a map, a
// text that does not parse and an update that itself returns 0. From 2 upwards a record of the
// updated client comes along; a result between them is accepted but gives nothing to send.
std::pair<int32_t, std::optional<ProgressRecord>>
LobbyRequestHandlers::EvaluateStatusReport(SessionClient* client, const std::optional<std::string>& mapId,
                                           std::string_view text) {
    if (!mapId) return {0, std::nullopt};
    const std::optional<ProgressStatus> status = TryParseStatusReport(text, *mapId);
    if (!status) return {0, std::nullopt};
    const auto result = static_cast<int32_t>(
        ProgressRecord::UpdateClient(client, *mapId, status->Id, static_cast<int32_t>(status->Kind), status->Percent));
    if (result >= 2 && client != nullptr) return {result, ProgressRecord::FromClient(*client)};
    return {result, std::nullopt};
}

// Nothing is broadcast or logged here, so a client that reports often causes no traffic of its
// own. A record waits in clientRecords_ and a refusal only raises a counter, both until Tick
// handles them. The sender is not told of a refusal, as the answer is true either way.
bool LobbyCommand::StatusReport(LobbyRequestHandlers& handlers, Server& server, ServerConnection&,
                                SessionClient& client, std::string_view text) {
    std::lock_guard lock(server.LobbyLock());
    auto [result, record] =
        LobbyRequestHandlers::EvaluateStatusReport(&client, server.LobbyInfo().GlobalSettings.MapId, text);
    if (result == 0)
        ++handlers.rejectedReports_;
    else if (record)
        handlers.clientRecords_.Update(*record);
    return true;
}

// Bots, and clients whose IdentityText is unset or empty, have no map status to pass on and are
// left out.
void LobbyRequestHandlers::RememberClient(const SessionClient& client) {
    if (client.IsBot() || !client.IdentityText || client.IdentityText->empty()) return;
    clientRecords_.Update(ProgressRecord::FromClient(client));
}

void LobbyRequestHandlers::ResetReadyStates(Server& server) {
    std::lock_guard lock(server.LobbyLock());
    SessionInfo& lobby = server.LobbyInfo();
    const std::optional<std::string>& mapId = lobby.GlobalSettings.MapId;
    for (SessionClient& client : lobby.Clients) {
        client.State = ClientState::Prepared;
        // Only a network host asks whether a human has the map. There a human without it drops to
        // NotReady, while bots stay Prepared; on other servers everyone ends up Prepared. The
        // record is remembered after this choice, so it is made from the final state. The client
        // list is not synced here.
        if (ChecksLobbyMaps(server) && !client.IsBot() && !client.MatchesIdentity(mapId))
            client.State = ClientState::NotReady;
        RememberClient(client);
    }
}

// Runs the poll first, before this method takes the lobby lock, then sends the due records and
// last reports the refusals.
void LobbyRequestHandlers::Tick(Server& server) {
    server.Poll().Tick();
    const int64_t now = ElapsedMilliseconds(server);
    std::lock_guard lock(server.LobbyLock());
    SessionInfo& lobby = server.LobbyInfo();
    std::vector<int32_t> humans;
    for (const SessionClient& client : lobby.Clients)
        if (IsHumanClient(client)) humans.push_back(client.Index);
    // Records of clients that have left go before the due ones are collected, so a departed client
    // does not come up for sending.
    clientRecords_.RetainOnly(humans);
    for (const ProgressRecord& record : clientRecords_.CollectDue(now)) {
        const SessionClient* client = lobby.ClientWithIndex(record.ClientIndex);
        // The map may have changed since the record was stored, so only a status for the current
        // map goes out. IdentityText is tested on its own because two unset optionals compare
        // equal, and a client without a status would pass in a lobby without a map.
        if (client != nullptr && IsHumanClient(*client) && client->IdentityText &&
            client->IdentityText == lobby.GlobalSettings.MapId)
            BroadcastStatusOf(server, *client);
    }
    // Refusals add up until the interval has passed. Seven refused reports since the last line
    // give a single line naming 7, and then the count starts again at 0.
    if (rejectedReports_ >= 1 && now - lastRejectLog_ >= RejectLogIntervalMs) {
        WriteLogLine(Server::LogChannel, fmt::format("{} map status reports were refused.", rejectedReports_));
        rejectedReports_ = 0;
        lastRejectLog_ = now;
    }
}

void LobbyRequestHandlers::RefreshMapStatus(SessionClient* client, std::string_view mapId) {
    if (client == nullptr) throw ArgumentNullError("client");
    if (!client->IsBot()) ProgressRecord::ResetClient(*client, mapId);
}

// Returns false without touching anyone when the map stays the same. Bots are skipped.
bool LobbyRequestHandlers::RefreshMapStatusForAll(std::span<SessionClient> clients, std::string_view oldMapId,
                                                  std::string_view newMapId) {
    if (oldMapId == newMapId) return false;
    std::vector<SessionClient*> humans;
    for (SessionClient& client : clients)
        if (!client.IsBot()) humans.push_back(&client);
    // The new map id is tested before the first client is reset, so the exception leaves all
    // statuses as they were.
    if (!ProgressStatus(std::string(newMapId), MapStatusKind::Unknown, -1).IsValidFor(newMapId))
        throw ArgumentError(fmt::format("No map status can name the map '{}'.", newMapId), "newMapId");
    for (SessionClient* client : humans) ProgressRecord::ResetClient(*client, newMapId);
    return true;
}

// Servers that are not network hosts pass mapCheckRequired as false, and then any client may take
// state 0 or 2. Otherwise the client must match the lobby's map; an unset map id is handed on as
// nullopt.
bool LobbyRequestHandlers::CanSetReadyState(bool mapCheckRequired, const SessionClient* client,
                                            const std::optional<std::string>& mapId, int32_t state) {
    if (client == nullptr || (state != 0 && state != 2)) return false;
    if (!mapCheckRequired) return true;
    return client->MatchesIdentity(mapId ? std::optional<std::string_view>(*mapId) : std::nullopt);
}

std::vector<int32_t> LobbyRequestHandlers::SpectatorIndices(std::span<const SessionClient> clients, bool wanted) {
    std::vector<int32_t> indices;
    // An unwanted list is empty, the same result as a lobby without spectators.
    if (!wanted) return indices;
    for (const SessionClient& client : clients)
        if (!client.IsBot() && client.IsObserver()) indices.push_back(client.Index);
    return indices;
}

} // namespace Veltor::Common
