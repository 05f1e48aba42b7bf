#pragma once

// What the engine commands need of the application core: the notification
// that the lobby changed, starting the game on a map, going back to the
// shell map, switching to another installed content, and the local
// identity that a handshake answer carries. The application core installs
// one for the life of the process (CommandNameDispatcher::SetHost); without
// one, notifications go nowhere and the commands that need the core (game
// start, handshake) raise InvalidOperationError.

#include "Veltor.Game/Content/StorageKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class EngineCommandHost {
public:
    // What this machine runs, as a handshake compares and answers it.
    struct LocalContent {
        std::optional<std::string> ContentId;
        std::optional<std::string> ContentVersion;
        StorageKey ContentKey;
    };
    // What the player brings to a join.
    struct PlayerIdentity {
        // The configured name as it stands (the dispatcher cleans it).
        std::string Name;
        // The configured preferred value (the player's colour).
        int32_t PreferredValue = 0;
        // The password the user entered for this host, if any.
        std::optional<std::string> HostPassword;
        // The public text of the profile key, if there is one.
        std::optional<std::string> ProfileFingerprint;
    };

    virtual ~EngineCommandHost() = default;

    // The game setup of the current manager was replaced or changed.
    virtual void LobbyChanged() = 0;
    virtual void StartGameOnMap(const std::string& mapId) = 0;
    // Runs the pending handlers, then loads the shell map.
    virtual void ReturnToShellMap() = 0;
    // When the table of known contents holds the key (content id and
    // version joined with the common separator), remembers it as the
    // content to switch to and answers true.
    virtual bool RememberContentSwitch(const std::string& knownContentKey) = 0;

    virtual LocalContent CurrentContent() const = 0;
    virtual PlayerIdentity CurrentPlayer() const = 0;
    // Stores the cleaned name back into the player settings and saves them.
    virtual void StorePlayerName(const std::string& name) = 0;
    // The profile key's answer to a host's challenge; none while the key is
    // not ready.
    virtual std::optional<std::string> AnswerChallenge(std::string_view challenge) = 0;

protected:
    EngineCommandHost() = default;
    EngineCommandHost(const EngineCommandHost&) = default;
    EngineCommandHost& operator=(const EngineCommandHost&) = default;
};

} // namespace Veltor
