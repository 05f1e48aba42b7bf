#pragma once

// Runs a ConfiguredActionIssuerConfig while enabled. Modifier 1 widens the
// accepted relations to ForceValidRelations; modifier 4 refuses every
// target (it belongs to the forced commands of other components).

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <optional>
#include <string_view>

namespace Veltor {
class FrozenImage;
}

namespace Veltor::Common {

class LargeTargetAction;

class ConfiguredActionIssuer final : public ConditionalComponent, public CommandIssuer, public CommandReceiver {
public:
    static constexpr std::string_view Command = "ConfiguredEntry";
    static constexpr int32_t RulePriority = 6;

    explicit ConfiguredActionIssuer(const ConfiguredActionIssuerConfig& config);

    const ConfiguredActionIssuerConfig& IssuerConfig() const noexcept { return *config_; }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // The configured entry action; ArgumentOutOfRangeError (from the
    // action) for a flash interval below 1.
    std::shared_ptr<LargeTargetAction> CreateAction(SimEntity& entity, const CommandTarget& target,
                                                    std::optional<ArgbColor> lineColour) const;

    // The relation test of the modifiers, then some entry acceptor of the
    // target takes the subject.
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers) const;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers) const;
    static bool SomeAcceptorTakes(const SimEntity& target, const SimEntity& subject);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool RelationAllowed(const SimEntity& subject, const ParticipantObject* targetOwner, int32_t modifiers) const;

    const ConfiguredActionIssuerConfig* config_;
};

} // namespace Veltor::Common
