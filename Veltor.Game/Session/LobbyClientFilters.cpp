/*
 * Small tests on one client record, and two helpers that run them over a span of records. They
 * change nothing and keep no state. CountClients takes its test as a plain function pointer, so a
 * lambda with captures cannot be passed.
 */
#include "Veltor.Game/Session/LobbyClientFilters.h"

#include "Veltor.Game/Session/SessionClient.h"

#include <algorithm>

namespace Veltor {

bool IsHumanClient(const SessionClient& client) noexcept { return !client.IsBot(); }

bool IsClientInState2(const SessionClient& client) noexcept { return client.State == ClientState::Ready; }

bool IsHumanClientInState2(const SessionClient& client) noexcept {
    return IsHumanClient(client) && IsClientInState2(client);
}

bool IsOtherClient(const SessionClient& localClient, const SessionClient& client) noexcept {
    return client.Index != localClient.Index;
}

bool HasSelectedMapReady(std::optional<std::string_view> selectedMap, const SessionClient& client) noexcept {
    return client.MatchesIdentity(selectedMap);
}

const SessionClient* OnlyHumanOpponent(std::span<const SessionClient> clients, const SessionClient& localClient) {
    // Bots are left out of the count: humans 0 and 3 with a bot 4 give two, and for local client 0
    // the result is record 3. The pointer leads into the caller's span, so it lasts only as long
    // as those records stay in place.
    if (CountClients(clients, &IsHumanClient) != 2) return nullptr;
    for (const SessionClient& client : clients)
        if (IsHumanClient(client) && IsOtherClient(localClient, client)) return &client;
    return nullptr;
}

int32_t CountClients(std::span<const SessionClient> clients, bool (*test)(const SessionClient&) noexcept) {
    return static_cast<int32_t>(std::count_if(clients.begin(), clients.end(), test));
}

} // namespace Veltor
