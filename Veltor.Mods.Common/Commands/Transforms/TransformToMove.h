#pragma once

// Runs a TransformToMoveConfig: answers the move and enter orders by
// queuing them behind the entity's footprint action.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformComponentOf.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMoveConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
}

namespace Veltor::Common {

class TransformToMove final : public TransformComponentOf<TransformToMoveConfig>,
                              public CommandReceiver,
                              public CommandIssuer {
public:
    TransformToMove(const TransformToMoveConfig* config, SimEntity& entity);

    // The enter targeter, then the move targeter.
    std::vector<std::shared_ptr<CommandTargetRule>> CommandTargeters();
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    std::optional<std::string> VoiceFor(const SimEntity& entity, const CommandRecord& command) const;
    // CommandIssuer: the rules of CommandTargeters, lazily; the record for
    // one of them (none for another component's rule); the voice of a
    // command; and its resolution.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity,
                                                  const CommandRecord& command) const override {
        return VoiceFor(entity, command);
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ReceiveCommand(entity, command); }

    // The footprint action runs already, or one can start.
    bool CanEnter(const SimEntity& target, int32_t modifiers) const;
    bool IsValidEnterTarget(const SimEntity& target) const;
    bool IsExploredOrAllowed(PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
