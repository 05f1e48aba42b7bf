#pragma once

// A command waiting in an entity's chain behind the footprint action. It
// does nothing of its own when reached (the chain simply goes on); while it
// waits it shows its target line, when it has a colour, and can be turned
// back into a queued command record. It never tests its target.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class CommandTargetAction : public EntityAction {
public:
    CommandTargetAction(std::string commandName, CommandTarget target, std::optional<ArgbColor> lineColor)
        : commandName_(std::move(commandName)), target_(std::move(target)), lineColor_(lineColor) {}

    const std::string& CommandName() const noexcept { return commandName_; }
    // The record's target as it was, generation included.
    const CommandTarget& Target() const noexcept { return target_; }
    const std::optional<ArgbColor>& LineColor() const noexcept { return lineColor_; }

    // The command again, always queued, for the subject.
    virtual CommandRecord AsQueuedCommand(std::shared_ptr<SimEntity> subject) const;
    // One line to the target in the colour, or none without a colour. Each
    // call is a fresh sequence.
    Generator<TargetLineNode> GetTargetLines(const SimEntity& entity) const;

    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string commandName_;
    CommandTarget target_;
    std::optional<ArgbColor> lineColor_;
};

} // namespace Veltor::Common
