#pragma once

// Carries out the protect command: at an entity that may be protected it
// queues a scan-and-attack action whose inner move keeps the entity within
// the protected entity's range (an unqueued command replaces the current
// actions, a queued one waits behind them). A command at a cell, at nothing
// or at an entity that may not be protected does nothing. No target rule
// is offered: the input side issues the record by name.

#include "Veltor.Mods.Common/Commands/ProtectCommandConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <string_view>

namespace Veltor::Common {

class EntityMover;

class ProtectCommand final : public Object, public CommandIssuer, public CommandReceiver, public CreatedListener {
public:
    static constexpr std::string_view ProtectCommandName = "Protect";

    explicit ProtectCommand(const ProtectCommandConfig& config) : config_(&config) {}

    const ProtectCommandConfig& Config() const noexcept { return *config_; }
    EntityMover* Mover() const noexcept { return mover_; }

    void Created(SimEntity& entity) override;
    // True when it queued.
    bool QueueProtect(SimEntity& entity, const CommandTarget& target, bool queued);

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity&) override { co_return; }
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProtectCommandConfig* config_;
    EntityMover* mover_ = nullptr;
};

} // namespace Veltor::Common
