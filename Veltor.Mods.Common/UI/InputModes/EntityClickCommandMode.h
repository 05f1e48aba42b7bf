#pragma once

// The base of input modes whose click gives one command to an entity of the
// local participant: a primary-button click issues the mode's command, with
// no target, to the first entity under the pointer (in the order the hit
// source reports them) that the local participant owns and that has a
// component the mode finds suitable. Subclasses say which components suit.
// A secondary click ends the mode, and so does the end of the local
// participant's game. Only the primary press and the secondary release
// count: the drag control hands such a mode every event.

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <functional>
#include <string>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class EntityClickCommandMode : public CommandInputMode {
public:
    // The entities under the pointer, nearest first (the world renderer's
    // entity index in the game).
    using HitSource = std::function<std::vector<SimEntity*>(SimulationWorld& world, const PointerInput& input)>;

    const std::string& CommandName() const noexcept { return commandName_; }

    // The pointer position and the cell are not used.
    Generator<CommandRecord> CommandsFor(SimulationWorld& world, PackedCell cell, Int2Pair pointerPosition,
                                         PointerInput input) const;
    bool IsOwnSuitableEntity(const SimulationWorld& world, const SimEntity& entity) const;
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void Tick(SimulationWorld& world) override { EndWithLocalGame(world); }
    // Ends the world's mode once the local participant's game is decided.
    static void EndWithLocalGame(SimulationWorld& world);
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // ArgumentError for an empty command name, ArgumentNullError for no hit source.
    EntityClickCommandMode(std::string commandName, HitSource hits);

    // Whether any of the entity's components of the mode's kind passes the mode's test.
    virtual bool HasSuitableComponent(const SimEntity& entity) const = 0;

private:
    std::string commandName_;
    HitSource hits_;
};

} // namespace Veltor::Common
