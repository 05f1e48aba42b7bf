#pragma once

// An input mode whose only behaviour is one command: a primary-button input
// on a map cell becomes a command of the local participant's own entity
// aimed at that cell. Before looking at the button it makes its world call
// (what the mode's owner wants done on every input, such as leaving the
// mode). It draws nothing of its own. The world's pointer handling (Order)
// gives it only the clicks of a mode, a primary press or a secondary
// release, so that a hover or a drag neither calls nor commands.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/UI/InputModes/CellCommandSequence.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class CellCommandInputMode : public CommandInputMode {
public:
    // ArgumentError for an empty command name, ArgumentNullError for no call.
    CellCommandInputMode(std::string commandName, CellCommandSequence::WorldCall worldCall);

    const std::string& CommandName() const noexcept { return commandName_; }

    // The pointer position is not used.
    CellCommandSequence Commands(SimulationWorld& world, PackedCell cell, Int2Pair pointerPosition,
                                 const PointerInput& input) const;
    // The same sequence, walked as the world's pointer handling walks every
    // mode's commands.
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    // Clicks on the map give the command; nothing is drag-selected.
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string commandName_;
    std::shared_ptr<const CellCommandSequence::WorldCall> worldCall_;
};

} // namespace Veltor::Common
