#pragma once

// What the commands that send an entity to an allied service host share:
// one AlliedProviderTargeter over the host kinds (needing the force-move
// modifier while the force flag holds), the record, the voice while the
// entity needs service, the resolution into a ResupplyAtHostAction, and the
// search for the host to go to. The derived commands say what the entity
// needs and how close it must come.

#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor {
class FlagExpression;
}

namespace Veltor::Common {

// The settings both commands read, held by their configurations.
struct ServiceHostSettings {
    const std::set<std::string>* HostNames;
    const std::string* Voice;
    const std::shared_ptr<const FlagExpression>* ForceFlag;
    const std::string* Cursor;
    const std::string* BlockedCursor;
};

class ServiceHostCommandBase : public Object, public CommandIssuer, public CommandReceiver, public FlagObserverSource {
public:
    static constexpr int32_t TargeterPriority = 5;

    std::string_view CommandName() const noexcept { return commandName_; }
    bool ForceModifierRequired() const noexcept { return *forceRequired_; }

    // False while the force flag holds and the force-move bit is missing;
    // otherwise whether the target is one of the host kinds.
    bool CanTargetProvider(const SimEntity& target, int32_t modifiers) const;
    bool IsProviderType(const SimEntity& target) const;
    // The entity needs a host now (the first cursor shows).
    bool UseEnterCursor(const SimEntity& target) const;
    virtual bool NeedsService() const = 0;

    // The first host to go to: own hosts (those with a HostMender) first,
    // then the nearest allied one; null when there is none.
    SimEntity* FindHosts(const SimEntity& entity) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // Ignores what does not apply: another command, a target that is no
    // living entity in the world, an excluded entity, a target of another
    // kind or of an owner not allied with the entity's, an entity that
    // needs nothing. Otherwise queues the action and the follow-up.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    std::vector<FlagObserver> FlagObservers() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    ServiceHostCommandBase(std::string_view commandName, ServiceHostSettings settings, int32_t closeEnough)
        : settings_(settings), commandName_(commandName), closeEnough_(closeEnough) {}

    // The entity neither offers nor resolves the command.
    virtual bool Excluded() const { return false; }

private:
    ServiceHostSettings settings_;
    std::string_view commandName_;
    int32_t closeEnough_;
    // Shared with the flag observer that keeps it current.
    std::shared_ptr<bool> forceRequired_ = std::make_shared<bool>(false);
};

} // namespace Veltor::Common
