/*
 * Picks the cursor by asking the inherited CommandsFor what a primary click here would give,
 * without issuing anything.
 */
#include "Veltor.Mods.Common/UI/InputModes/ClickCommandCursorMode.h"

namespace Veltor::Common {

std::optional<std::string> ClickCommandCursorMode::CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                            const PointerInput& input) {
    // CommandsFor yields nothing for other buttons, so a plain hover must be presented as a
    // primary click.
    PointerInput primary = input;
    primary.Buttons = PointerButtons::Left;
    // One command is enough: the loop returns on its first step.
    for (const CommandRecord& command : CommandsFor(world, cell, pixel, primary)) {
        (void)command;
        return std::string(CommandCursor);
    }
    return fallbackCursor_;
}

const TypeInfo& ClickCommandCursorMode::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClickCommandCursorMode>("ClickCommandCursorMode").Base<EntityClickCommandMode>();
    return info;
}

} // namespace Veltor::Common
