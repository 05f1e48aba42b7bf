#pragma once

// Runs a TransformToBoardConfig.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformComponentOf.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToBoardConfig.h"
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

class TransformToBoard final : public TransformComponentOf<TransformToBoardConfig>,
                               public CommandReceiver,
                               public CommandIssuer {
public:
    TransformToBoard(const TransformToBoardConfig* config, SimEntity& entity);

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

    // Some boarding component of the target takes the entity; never while
    // disabled, nor unforced when the force modifier is required.
    bool CanBoard(const SimEntity& target, bool forced) const;
    // CanStart and CanBoard with the modifiers' force.
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
