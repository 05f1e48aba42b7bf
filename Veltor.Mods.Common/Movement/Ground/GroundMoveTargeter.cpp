/*
 * Tells the input layer whether a move onto a target can be ordered, and with which cursor.
 * CanTarget refuses at once when blocked_ is set and otherwise leaves the choice of cursor to the
 * mover through CursorFor. The restriction is fixed in the constructor, while the mover's own
 * state is read on each call.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveTargeter.h"

#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/MoveEntityTargetTest.h"
#include "Veltor.Mods.Common/Orders/AllowDenyAggregate.h"

namespace Veltor::Common {

GroundMoveTargeter::GroundMoveTargeter(const SimEntity* entity, const GroundMover& mover)
    : CommandTargetRule(std::string(GroundMover::MoveCommand), TargeterPriority, std::string(), true, true),
      mover_(mover), blocked_(entity != nullptr && !AllowDenyAggregate::Allows(*entity, GroundMover::MoveCommand)) {}

bool GroundMoveTargeter::CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers,
                                   std::string& cursor) {
    if (blocked_) return false;
    std::optional<std::string> shown = CursorFor(target, modifiers);
    // A refused target leaves the caller's cursor and the queued flag as they were.
    if (!shown) return false;
    SetQueued((modifiers & QueueModifier) != 0);
    cursor = std::move(*shown);
    return true;
}

std::optional<std::string> GroundMoveTargeter::CursorFor(const CommandTarget& target, int32_t modifiers) const {
    return mover_.MoveCursorFor(target, modifiers);
}

bool GroundMoveTargeter::EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers) {
    return MoveEntityTargetTest(self, target, modifiers);
}

} // namespace Veltor::Common
