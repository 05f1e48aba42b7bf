#pragma once

// The developer chat commands: cash, the debug privilege switches, levels,
// owner counters, supply outages and killing or removing the selected
// entities. Each one issues ordinary commands that travel with the match
// like any player's, and the receiving components check the sender's
// privileges on every peer; the check here (the local participant's
// DebugPrivilegeComponent is enabled, and one without it counts as off) only
// spares the player commands that would be refused.
//
// The commands register once the world has loaded; the privilege component
// is looked up then and not again.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <array>
#include <memory>
#include <string_view>

namespace Veltor::Common {

class DebugPrivilegeComponent;
class OwnerWideChatCommand;

class DeveloperCommands final : public Object, public TextCommandHandler, public WorldLoadedListener {
public:
    static constexpr std::string_view DeveloperModeOffKey = "chat-developer-mode-off";
    static constexpr std::string_view InvalidNumberKey = "chat-invalid-number";
    // The command that fails on purpose, to try the error path.
    static constexpr std::string_view FailureName = "crash";
    // What the supply outage command gives each owner, in ticks.
    static constexpr int32_t OutageTicks = 250;

    struct Entry {
        std::string_view Name;
        std::string_view HelpKey;
        void (*Action)(DeveloperCommands& self, std::string_view arguments, SimulationWorld& world);
    };
    // In declaration order.
    static const std::array<Entry, 15>& Commands();

    DeveloperCommands();
    ~DeveloperCommands() override;

    // A command of the name for the local participant's own entity, with no
    // target, not queued. NullReferenceError when the world has no local
    // participant or it has no own entity.
    static void IssueNamed(SimulationWorld& world, std::string_view commandName);
    // The same with the amount typed as its data: 0 for no text, otherwise
    // the text as a decimal int32; text that is no number adds the
    // invalid-number line and issues nothing.
    static void IssueWithAmount(SimulationWorld& world, std::string_view commandName, std::string_view arguments);

    // NullReferenceError when the world entity has no text command registry.
    void WorldLoaded(SimulationWorld& world) override;
    // Nothing without a local participant; only the developer-mode-off line
    // while the privileges are off. InvalidOperationError naming the
    // command for the failure command.
    void HandleCommand(std::string_view name, std::string_view arguments) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    friend struct DeveloperCommandsOwnerActions;

    SimulationWorld* world_ = nullptr;
    DebugPrivilegeComponent* developerSwitches_ = nullptr;
    std::unique_ptr<OwnerWideChatCommand> ownerCounter_;
    std::unique_ptr<OwnerWideChatCommand> supplyOutage_;
};

class DeveloperCommandsConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
