/*
 * On a tick that passes the throttle, the monitor first drops orphaned and long-silent connections
 * and warns about newly silent ones, then, less often, announces the countdowns. Both passes judge
 * a connection by its time since the last response and skip those not yet validated. The countdown
 * sits behind the check's early returns, so it runs just on ticks that also check.
 */
#include "Veltor.Mods.Common/Server/ClientTimeoutMonitor.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Hosting/Server.h"
#include "Veltor.Game/Hosting/ServerConnection.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {

void ClientTimeoutMonitor::PeriodicCheck(Server& server) {
    const int64_t now = server.Clock().NowMilliseconds();
    // After a check at 10000 the next one runs at 15001 or later, unless a request lets it through
    // sooner. Either way the interval restarts from this tick.
    if (now - LastCheckTime < CheckIntervalMs && !CheckRequested) return;
    CheckRequested = false;
    LastCheckTime = now;
    std::size_t clients = 0;
    {
        // The lock covers the count alone and is released before the drops and broadcasts below.
        std::lock_guard lock(server.LobbyLock());
        clients = server.LobbyInfo().NonBotClients().size();
    }
    // A lobby of one is not watched, except on a dedicated network host.
    if (clients <= 1 && server.Type() != Server::DedicatedType) return;

    // Dropping a client changes the host's list.
    const std::vector<std::shared_ptr<ServerConnection>> connections = server.Connections();
    for (const std::shared_ptr<ServerConnection>& connection : connections) {
        if (!connection->Validated) continue;
        const SessionClient* client = server.ClientOf(connection.get());
        // There is no lobby entry to take a name from, so the orphan's message goes out without
        // arguments.
        if (client == nullptr) {
            server.DropClient(*connection);
            server.BroadcastMessage(OrphanKey);
            continue;
        }
        const std::string name = client->Name.value_or(std::string());
        const int64_t silent = connection->TimeSinceLastResponse();
        // Tested before the warning, so a client first seen at 60 s of silence is dropped without
        // a notice. The name was copied above, before the drop.
        if (silent >= DropAfterMs) {
            const MessageArgument arguments[] = {NameArgument, name};
            server.BroadcastMessage(TimedOutKey, arguments);
            server.DropClientFor(*connection, fmt::format("silent for {} ms", silent), Server::SilentText);
        } else if (!connection->NoResponseNoticeShown && silent >= WarningAfterMs) {
            const MessageArgument arguments[] = {NameArgument, name};
            server.BroadcastMessage(ConnectionProblemKey, arguments);
            connection->NoResponseNoticeShown = true;
        }
    }

    // With checks 5001 ms apart from time 0, the fourth, at 20004, is the first to get past this.
    if (now - LastCountdownTime < CountdownIntervalMs) return;
    LastCountdownTime = now;
    std::vector<std::pair<int64_t, std::shared_ptr<ServerConnection>>> silentOnes;
    // The list is fetched anew, since the loop above may have dropped connections from it.
    for (const std::shared_ptr<ServerConnection>& connection : server.Connections()) {
        if (!connection->Validated) continue;
        const int64_t silent = connection->TimeSinceLastResponse();
        if (silent > CountdownAfterMs && silent < DropAfterMs) silentOnes.emplace_back(silent, connection);
    }
    // The longest silent first: theirs is the shortest countdown.
    std::stable_sort(silentOnes.begin(), silentOnes.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [silent, connection] : silentOnes) {
        const SessionClient* client = server.ClientOf(connection.get());
        if (client == nullptr) continue;
        // Whole seconds, rounded down: 20500 ms of silence leaves 39500 ms and is announced as 39,
        // while 59500 ms gives 0.
        const int64_t seconds = (DropAfterMs - silent) / 1000;
        const MessageArgument arguments[] = {NameArgument, client->Name.value_or(std::string()), SecondsArgument,
                                             seconds};
        server.BroadcastMessage(CountdownKey, arguments);
    }
}

const TypeInfo& ClientTimeoutMonitor::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ClientTimeoutMonitor>("ClientTimeoutMonitor")
                                      .Interface<HostTickHook>()
                                      .Interface<ClientJoinedHook>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
