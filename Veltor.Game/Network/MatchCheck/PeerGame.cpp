/*
 * Finds the other instance of a check among discovered games by the server name it is expected to
 * announce. The list comes from the caller or, when games is null, from a process-wide source
 * guarded by sourceLock. Each game's text is parsed and compared in turn, and the matches must
 * agree on one peer. False with an empty error means that no peer was found; false with an error
 * means that matches conflict.
 */
#include "Veltor.Game/Network/MatchCheck/PeerGame.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/MatchCheck/MatchCheckText.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <mutex>
#include <optional>

namespace Veltor {

namespace {

std::mutex sourceLock;
std::function<std::vector<DiscoveredEntry>()> gamesSource;

// A probe reply names the game by its endpoint; such a game can be joined
// as found.
bool IsDirectReply(const DiscoveredEntry& game) {
    std::optional<EndpointList> endpoints;
    return EndpointList::TryParse(game.Key, endpoints);
}

} // namespace

void SetDiscoveredGamesSource(std::function<std::vector<DiscoveredEntry>()> source) {
    std::lock_guard guard(sourceLock);
    gamesSource = std::move(source);
}

std::vector<DiscoveredEntry> CurrentDiscoveredGames() {
    std::function<std::vector<DiscoveredEntry>()> source;
    {
        std::lock_guard guard(sourceLock);
        // Copied so that the source runs without the lock: std::mutex is not recursive, so a
        // source that called SetDiscoveredGamesSource under it would block itself. A replaced
        // source may thus still run after that call returns, and what it captures must live long
        // enough.
        source = gamesSource;
    }
    return source ? source() : std::vector<DiscoveredEntry>();
}

bool FindPeerGame(std::string_view runName, std::string_view runIdentity, std::string_view peerToken,
                  std::string_view buildIdentity, const std::vector<DiscoveredEntry>* games, PeerGame& game,
                  std::string& error) {
    error.clear();
    const std::string expected = PeerServerName(runName, runIdentity, peerToken, buildIdentity);
    std::vector<DiscoveredEntry> current;
    if (games == nullptr) {
        current = CurrentDiscoveredGames();
        games = &current;
    }
    std::optional<PeerGame> found;
    for (const DiscoveredEntry& candidate : *games) {
        std::vector<TextEntry> entries;
        try {
            entries =
                ParseTextString(candidate.Info, SharedText(std::string(PeerGame::SourcePrefix) + candidate.Key), true);
        } catch (const Error&) {
            // One unreadable game must not hide the peer, so the search goes on.
            continue;
        }
        const TextEntry* entry = nullptr;
        for (const TextEntry& top : entries)
            if (top.Key().View() == PeerGame::GameKey) {
                entry = &top;
                break;
            }
        if (entry == nullptr) continue;
        const TextEntry* name = entry->Node().EntryWithKey(PeerGame::ServerNameKey);
        if (name == nullptr || name->Node().Value().View() != expected) continue;
        const TextEntry* address = entry->Node().EntryWithKey(PeerGame::AddressKey);
        if (address == nullptr || address->Node().Value().View().empty()) continue;
        const TextEntry* instance = entry->Node().EntryWithKey(PeerGame::InstanceKey);
        // The texts are copied because entries goes away with this turn of the loop. A missing
        // instance is allowed and becomes an empty string.
        PeerGame match(candidate, std::string(address->Node().Value().View()), std::string(peerToken),
                       std::string(buildIdentity),
                       instance != nullptr ? std::string(instance->Node().Value().View()) : std::string());
        // Among matches with equal PeerText the first is kept, unless a later one is a direct
        // reply and the kept one is not.
        if (!found) {
            found = std::move(match);
        } else if (found->PeerText() != match.PeerText()) {
            error = fmt::format("Two games of the check run \"{}\" announce different addresses.", runName);
            return false;
        } else if (IsDirectReply(candidate) && !IsDirectReply(found->Game())) {
            found = std::move(match);
        }
    }
    if (!found) return false;
    game = std::move(*found);
    return true;
}

} // namespace Veltor
