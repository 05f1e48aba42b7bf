#pragma once

// An input mode whose only behaviour is one command: a primary-button input
// on a map cell becomes a command of the local participant's own entity
// aimed at that cell. Before looking at the button it makes its world call
// (what the mode's owner wants done on every input, such as leaving the
// mode). It draws nothing of its own.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Simulation/WorldInputMode.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/UI/CellCommandSequence.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class CellCommandInputMode : public Object, public WorldInputMode {
public:
    // ArgumentError for an empty command name, ArgumentNullError for no call.
    CellCommandInputMode(std::string commandName, CellCommandSequence::WorldCall worldCall);

    const std::string& CommandName() const noexcept { return commandName_; }

    // The pointer position is not used.
    CellCommandSequence Commands(SimulationWorld& world, PackedCell cell, Int2Pair pointerPosition,
                                 const PointerInput& input) const;
    // The mode's contributions to the drawn world, the screen and the
    // annotations: always empty.
    std::shared_ptr<DrawItemProducer> WorldRenderables(SimulationWorld& world) const;
    std::shared_ptr<DrawItemProducer> ScreenRenderables(SimulationWorld& world) const;
    std::shared_ptr<DrawItemProducer> Annotations(SimulationWorld& world) const;

    void Deactivate(SimulationWorld&) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string commandName_;
    std::shared_ptr<const CellCommandSequence::WorldCall> worldCall_;
};

} // namespace Veltor::Common
