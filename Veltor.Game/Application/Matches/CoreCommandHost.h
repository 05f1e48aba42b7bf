#pragma once

// The application core as the engine commands see it (EngineCommandHost):
// lobby changes raise the core's manager event, a game start shows the
// map's world on the current manager, a failed start goes back to the shell
// map, a content switch is remembered for an installed package, and the
// local content and player come from the loaded content and the settings
// (the player's password from the current join).
// ApplicationCore installs one for the life of the process.

#include "Veltor.Game/Network/Commands/EngineCommandHost.h"

#include <optional>
#include <string>

namespace Veltor {

class CoreCommandHost final : public EngineCommandHost {
public:
    void LobbyChanged() override;
    void StartGameOnMap(const std::string& mapId) override;
    void ReturnToShellMap() override;
    // True when an installed package's id and version, joined with the
    // common separator, are the key.
    bool RememberContentSwitch(const std::string& knownContentKey) override;
    LocalContent CurrentContent() const override;
    PlayerIdentity CurrentPlayer() const override;
    void StorePlayerName(const std::string& name) override;
    // No profile key is loaded by the core: none.
    std::optional<std::string> AnswerChallenge(std::string_view challenge) override;

    // The package a content switch asked for, taken once.
    std::optional<std::string> TakeContentSwitch();

private:
    std::optional<std::string> pendingSwitch_;
};

} // namespace Veltor
