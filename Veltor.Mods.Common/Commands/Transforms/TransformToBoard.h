#pragma once

// Runs a TransformToBoardConfig.

#include "Veltor.Game/Simulation/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformComponentOf.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToBoardConfig.h"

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

class TransformToBoard final : public TransformComponentOf<TransformToBoardConfig>, public CommandReceiver {
public:
    TransformToBoard(const TransformToBoardConfig* config, SimEntity& entity);

    std::vector<std::unique_ptr<EntityTargeter>> CommandTargeters();
    std::optional<CommandRecord> CreateCommand(SimEntity& entity, const EntityTargeter& targeter,
                                               const CommandTarget& target, bool queued) const;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    std::optional<std::string> VoiceFor(const SimEntity& entity, const CommandRecord& command) const;

    // Some boarding component of the target takes the entity; never while
    // disabled, nor unforced when the force modifier is required.
    bool CanBoard(const SimEntity& target, bool forced) const;
    // CanStart and CanBoard with the modifiers' force.
    bool CanTarget(const SimEntity& target, int32_t modifiers) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
