#pragma once

// Test privileges of one participant (see DebugPrivilegeComponentConfig):
// seven switches that other components consult, and the debug commands that
// change resources, kill or remove entities and flip the switches. Every
// recognised command is announced to everybody as one line naming the
// participant, so that its use is never hidden.
//
// Commands come from peers. A command names its subject (the participant's
// own entity); DebugCommandValidator keeps commands from a subject the
// sender does not control, and the damage kind names of a kill are only
// looked up, never added to the registry.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Participants/ParticipantFlagSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor {
class CommandRecord;
class ParticipantObject;
}

namespace Veltor::Common {

class DebugPrivilegeComponent final : public Object,
                                      public CommandReceiver,
                                      public CreatedListener,
                                      public ParticipantFlagSource {
public:
    static constexpr std::string_view ToggleAllCommand = "DebugToggleAll";
    static constexpr std::string_view KillTargetCommand = "DebugKillTarget";
    static constexpr std::string_view RemoveTargetCommand = "DebugRemoveTarget";
    static constexpr std::string_view GiveCashCommand = "DebugGiveCash";
    static constexpr std::string_view ToggleInstantProductionCommand = "DebugToggleInstantProduction";
    static constexpr std::string_view TogglePrivilege5Command = "DebugTogglePrivilege5";
    static constexpr std::string_view ToggleRevealMapCommand = "DebugToggleRevealMap";
    static constexpr std::string_view TogglePrivilege1Command = "DebugTogglePrivilege1";
    static constexpr std::string_view ToggleAnyProducerGroupCommand = "DebugToggleAnyProducerGroup";
    static constexpr std::string_view CashForAllCommand = "DebugCashForAll";
    static constexpr std::string_view WorldOperationCommand = "DebugWorldOperation";
    static constexpr std::string_view TogglePrivilege7Command = "DebugTogglePrivilege7";
    static constexpr std::string_view TogglePrivilege6Command = "DebugTogglePrivilege6";
    static constexpr std::string_view RevealMapCommand = "DebugRevealMap";
    static constexpr std::string_view MapVisibilityOperationCommand = "DebugMapVisibilityOperation";
    static constexpr std::string_view AddToOwnerCounterCommand = "DebugAddToOwnerCounter";

    // The notice keys of the debug lines, with the arguments "command",
    // "player" and, for the cash commands, "amount".
    static constexpr std::string_view CommandLineKey = "notification-debug-command";
    static constexpr std::string_view CashLineKey = "notification-debug-cash-command";
    static constexpr std::string_view GrantLineKey = "notification-debug-startup-grant";
    // What the start-up grant gives.
    static constexpr int32_t GrantCash = 1000000;

    explicit DebugPrivilegeComponent(const DebugPrivilegeComponentConfig* config);

    const DebugPrivilegeComponentConfig& Config() const noexcept { return *config_; }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool value) noexcept { enabled_ = value; }
    bool IsEnabled() const noexcept { return enabled_; }

    // Each false while disabled, whatever is stored.
    bool Privilege1() const noexcept { return enabled_ && privilege1_; }
    bool AnyProducerGroup() const noexcept { return enabled_ && anyProducerGroup_; }
    bool InstantProduction() const noexcept { return enabled_ && instantProduction_; }
    bool RevealMap() const noexcept { return enabled_ && revealMap_; }
    bool Privilege5() const noexcept { return enabled_ && privilege5_; }
    bool Privilege6() const noexcept { return enabled_ && privilege6_; }
    bool Privilege7() const noexcept { return enabled_ && privilege7_; }
    bool AllPrivileges() const noexcept { return allPrivileges_; }

    // Enabled in a game with exactly one human client, else by the lobby
    // option; with the user's start-up grant setting on, the grant runs at
    // the end of the frame.
    void Setup(SimEntity& entity);
    void Created(SimEntity& entity) override { Setup(entity); }
    // Everything on, a large sum and the whole map for the local owner of a
    // live entity.
    void GrantEverything(SimEntity& entity);
    void OnCommand(SimEntity& entity, const CommandRecord& command);
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // While the view follows every participant: the world lets a flagged
    // local participant choose whom it views.
    bool IsFlagged() const override { return viewFollowsAll_; }

    static bool IsDebugCommand(std::string_view name) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void SetAll(bool value) noexcept;
    void UpdateMapView(SimEntity& entity);
    static void CashForAll(SimEntity& entity, int32_t amount);
    static void Announce(std::string_view command, const ParticipantObject* owner, std::optional<int32_t> amount);

    const DebugPrivilegeComponentConfig* config_;
    bool enabled_ = false;
    bool privilege1_;
    bool anyProducerGroup_ = false;
    bool instantProduction_;
    bool revealMap_;
    bool privilege5_;
    bool privilege6_;
    bool privilege7_;
    bool allPrivileges_ = false;
    bool viewFollowsAll_ = false;
};

} // namespace Veltor::Common
