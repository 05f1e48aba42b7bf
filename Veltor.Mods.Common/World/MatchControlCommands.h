#pragma once

// The match control chat commands: pause (a second use resumes) and give
// up. Pausing goes through the world's pause request, which every peer
// applies on the same frame; a player may pause at any time in a local
// game, and in other games while it is still undecided for them (its
// outcome is not 2). Giving up issues the give-up command for the local
// participant's own entity, where its entry list hears it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <memory>
#include <string_view>

namespace Veltor::Common {

class MatchControlCommands final : public Object, public TextCommandHandler, public WorldLoadedListener {
public:
    static constexpr std::string_view PauseName = "pause";
    static constexpr std::string_view PauseHelpKey = "chat-help-pause";
    static constexpr std::string_view GiveUpName = "surrender";
    static constexpr std::string_view GiveUpHelpKey = "chat-help-surrender";
    // The outcome of a participant that may no longer pause a game that is
    // not local.
    static constexpr int32_t EndedOutcome = 2;

    // A local game: the world's command manager echoes its own commands, with
    // no host and no peers.
    static bool MayAlwaysPause(const SimulationWorld& world);

    // NullReferenceError when the world entity has no text command registry.
    void WorldLoaded(SimulationWorld& world) override;
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_ = nullptr;
};

class MatchControlCommandsConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
