#pragma once

// The tests the periodic lobby check and the status text of a running game
// apply to the client records of the game setup.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Veltor {

class SessionClient;

// A client that no computer player drives.
bool IsHumanClient(const SessionClient& client) noexcept;
// A client in state 2 (ready).
bool IsClientInState2(const SessionClient& client) noexcept;
// A human client in state 2; a bot's state is not looked at.
bool IsHumanClientInState2(const SessionClient& client) noexcept;

// A record other than the local client's (compared by index).
bool IsOtherClient(const SessionClient& localClient, const SessionClient& client) noexcept;
// The selected map is known (present and not empty) and the client has it
// complete: its map, status kind 5 at 100 percent.
bool HasSelectedMapReady(std::optional<std::string_view> selectedMap, const SessionClient& client) noexcept;

// In a lobby of exactly two human clients, the one that is not the local
// client; null otherwise (a lobby of three humans has no single opponent).
const SessionClient* OnlyHumanOpponent(std::span<const SessionClient> clients, const SessionClient& localClient);

// How many records pass the test.
int32_t CountClients(std::span<const SessionClient> clients, bool (*test)(const SessionClient&) noexcept);

} // namespace Veltor
