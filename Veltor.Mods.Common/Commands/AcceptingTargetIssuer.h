#pragma once

// Runs an AcceptingTargetIssuerConfig; always active. Enemies are offered
// only with the force modifier. Whatever target the rule let through is
// approached: the acceptance is not asked again when the command arrives.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <string_view>

namespace Veltor::Common {

class AcceptingTargetIssuer final : public Object, public CommandIssuer, public CommandReceiver {
public:
    static constexpr std::string_view Command = "DeliverToAccepting";
    static constexpr int32_t RulePriority = 5;

    explicit AcceptingTargetIssuer(const AcceptingTargetIssuerConfig& config) : config_(&config) {}

    const AcceptingTargetIssuerConfig& Config() const noexcept { return *config_; }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // One of Sounds at the entity; nothing for none.
    void PlaySounds(SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AcceptingTargetIssuerConfig* config_;
};

} // namespace Veltor::Common
