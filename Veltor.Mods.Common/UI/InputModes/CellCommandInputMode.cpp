/*
 * Hands a world call, a command name, a cell and the input to a CellCommandSequence, which
 * produces the commands. Commands returns that sequence directly, while Order walks an equal one
 * inside a coroutine and leaves input that is not a mode click to the base class.
 */
#include "Veltor.Mods.Common/UI/InputModes/CellCommandInputMode.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

CellCommandInputMode::CellCommandInputMode(std::string commandName, CellCommandSequence::WorldCall worldCall)
    : commandName_(std::move(commandName)) {
    // The member is tested because the parameter has already been moved from.
    if (commandName_.empty()) throw ArgumentError("A cell command mode needs a command name.", "commandName");
    // A missing call is refused at construction, not when the first input arrives.
    if (!worldCall) throw ArgumentNullError("worldCall");
    // Shared so that each sequence keeps the call alive by itself, even when running it ends the
    // mode that made the sequence.
    worldCall_ = std::make_shared<const CellCommandSequence::WorldCall>(std::move(worldCall));
}

CellCommandSequence CellCommandInputMode::Commands(SimulationWorld& world, PackedCell cell, Int2Pair,
                                                   const PointerInput& input) const {
    return CellCommandSequence(world, worldCall_, commandName_, cell, input);
}

namespace cell_command_mode_detail {

// Builds its own sequence from copies of what it needs: the mode may end
// (and go) in its own world call.
Generator<CommandRecord> WalkCellCommands(SimulationWorld& world,
                                          std::shared_ptr<const CellCommandSequence::WorldCall> worldCall,
                                          std::string commandName, PackedCell cell, PointerInput input) {
    // The parameters live in the coroutine frame, so they can be moved on without touching the
    // mode's own name and call.
    CellCommandSequence commands(world, std::move(worldCall), std::move(commandName), cell, input);
    for (const CommandRecord& command : commands) co_yield command;
}

} // namespace cell_command_mode_detail

Generator<CommandRecord> CellCommandInputMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                     const PointerInput& input) {
    if (!IsModeClick(input)) return CommandInputMode::Order(world, cell, pixel, input);
    return cell_command_mode_detail::WalkCellCommands(world, worldCall_, commandName_, cell, input);
}

const TypeInfo& CellCommandInputMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellCommandInputMode>("CellCommandInputMode").Base<CommandInputMode>();
    return info;
}

} // namespace Veltor::Common
