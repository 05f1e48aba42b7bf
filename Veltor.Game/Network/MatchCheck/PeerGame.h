#pragma once

// Finding the peer's hosted game of a network match check among the games
// that discovery found. A check host announces a game whose info text holds
// a "Game" entry with the check's server name and the address to join.

#include "Veltor.Game/Network/Discovery/DiscoveredEntry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class PeerGame {
public:
    static constexpr std::string_view GameKey = "Game";
    static constexpr std::string_view ServerNameKey = "Name";
    static constexpr std::string_view AddressKey = "Address";
    // The host's instance identifier, which its lobby names must carry.
    static constexpr std::string_view InstanceKey = "Instance";
    static constexpr std::string_view SourcePrefix = "discovered game ";

    PeerGame() = default;
    PeerGame(DiscoveredEntry game, std::string peerText, std::string token, std::string buildIdentity,
             std::string instanceText = {})
        : game_(std::move(game)), peerText_(std::move(peerText)), token_(std::move(token)),
          buildIdentity_(std::move(buildIdentity)), instanceText_(std::move(instanceText)) {}

    const DiscoveredEntry& Game() const noexcept { return game_; }
    // The address the game announces.
    const std::string& PeerText() const noexcept { return peerText_; }
    const std::string& Token() const noexcept { return token_; }
    const std::string& BuildIdentity() const noexcept { return buildIdentity_; }
    // Empty when the announcement names none.
    const std::string& InstanceText() const noexcept { return instanceText_; }

private:
    DiscoveredEntry game_;
    std::string peerText_;
    std::string token_;
    std::string buildIdentity_;
    std::string instanceText_;
};

// Where FindPeerGame takes the games from when it is given none: the games
// the discovery service knows now (none while nothing is registered).
void SetDiscoveredGamesSource(std::function<std::vector<DiscoveredEntry>()> source);
std::vector<DiscoveredEntry> CurrentDiscoveredGames();

// True with the game whose announcement carries PeerServerName of the
// values and a non-empty address. Two such games with different addresses
// are a conflict: false, and an error naming the run. Of two with the same
// address, one whose key is itself an endpoint (a direct probe reply) is
// preferred. An announcement that does not parse is passed over.
bool FindPeerGame(std::string_view runName, std::string_view runIdentity, std::string_view peerToken,
                  std::string_view buildIdentity, const std::vector<DiscoveredEntry>* games, PeerGame& game,
                  std::string& error);

} // namespace Veltor
