/*
 * Turns a click into commands or, failing that, into a selection. Order sorts out the button and
 * passes the lazy CommandsFor sequence to ClickOrSelect, which walks it to the end before it
 * decides. The result is a plain vector, so what the caller walks later no longer depends on the
 * mode.
 */
#include "Veltor.Mods.Common/UI/InputModes/ClickCommandSelectMode.h"

#include "Veltor.Mods.Common/UI/InputModes/SelectionQueries.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <utility>

namespace Veltor::Common {

namespace {

// Takes the vector by value so that the coroutine owns the commands for as long as it is walked.
Generator<CommandRecord> YieldClickedCommands(std::vector<CommandRecord> commands) {
    for (CommandRecord& command : commands) co_yield std::move(command);
}

} // namespace

std::vector<CommandRecord> ClickCommandSelectMode::ClickOrSelect(SimulationWorld& world, Int2Pair pixel,
                                                                 const PointerInput& input,
                                                                 Generator<CommandRecord> commands) {
    std::vector<CommandRecord> walked;
    // The walk must finish before the cancel below, because the sequence reads the mode's command
    // name and hit source.
    for (const CommandRecord& command : commands) walked.push_back(command);
    if (walked.empty() && input.Buttons == PointerButtons::Left) {
        CancelWorldInputMode(world);
        const int32_t modifiers = static_cast<int32_t>(input.Modifiers);
        // The same pixel serves as both corners, so the drag box shrinks to one point: a click at
        // (40, 25) queries (40, 25) to (40, 25).
        SelectionSet::OfWorld(world).Combine(world, SelectionQueries::InDragBox(world, pixel, pixel, modifiers),
                                             Queues(input), true);
    }
    return walked;
}

Generator<CommandRecord> ClickCommandSelectMode::Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                       const PointerInput& input) {
    if (!IsModeClick(input)) return CommandInputMode::Order(world, cell, pixel, input);
    if (input.Buttons == PointerButtons::Right) {
        CancelWorldInputMode(world);
        return CommandInputMode::Order(world, cell, pixel, input);
    }
    // The mode may be gone once the click selected: nothing of it is used
    // afterwards.
    return YieldClickedCommands(ClickOrSelect(world, pixel, input, CommandsFor(world, cell, pixel, input)));
}

std::optional<std::string> ClickCommandSelectMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                            const PointerInput& input) {
    PointerInput primary = input;
    primary.Buttons = PointerButtons::Left;
    // A command without a cursor is passed over and the next one is asked; the fallback is used
    // only when none answers.
    for (const CommandRecord& command : CommandsFor(world, cell, pixel, primary))
        if (std::optional<std::string> cursor = CursorForCommand(command)) return cursor;
    return fallbackCursor_;
}

const TypeInfo& ClickCommandSelectMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClickCommandSelectMode>("ClickCommandSelectMode").Base<EntityClickCommandMode>();
    return info;
}

} // namespace Veltor::Common
