#pragma once

// Runs a TransformToMoveConfig: answers the move and enter orders by
// queuing them behind the entity's footprint action.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformComponentOf.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToMoveConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
}

namespace Veltor::Common {

class EntityTargeter;

class TransformToMove final : public TransformComponentOf<TransformToMoveConfig>, public CommandReceiver {
public:
    TransformToMove(const TransformToMoveConfig* config, SimEntity& entity);

    // The enter targeter, then the move targeter.
    std::vector<std::unique_ptr<EntityTargeter>> CommandTargeters();
    // A record for a targeter of the move or the enter order; none otherwise.
    std::optional<CommandRecord> CreateCommand(SimEntity& entity, const EntityTargeter& targeter,
                                               const CommandTarget& target, bool queued) const;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    std::optional<std::string> VoiceFor(const SimEntity& entity, const CommandRecord& command) const;

    // The footprint action runs already, or one can start.
    bool CanEnter(const SimEntity& target, int32_t modifiers) const;
    bool IsValidEnterTarget(const SimEntity& target) const;
    bool IsExploredOrAllowed(PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
