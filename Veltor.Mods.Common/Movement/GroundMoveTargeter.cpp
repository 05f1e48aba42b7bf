/*
 * Forwards both questions to the mover, which holds the command name and cursor rules; an empty
 * cursor also makes CanTarget false.
 */
#include "Veltor.Mods.Common/Movement/GroundMoveTargeter.h"

#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

std::string_view GroundMoveTargeter::CommandName() const noexcept { return GroundMover::MoveCommand; }

std::optional<std::string> GroundMoveTargeter::CursorFor(const CommandTarget& target, int32_t modifiers) const {
    return mover_.MoveCursorFor(target, modifiers);
}

} // namespace Veltor::Common
