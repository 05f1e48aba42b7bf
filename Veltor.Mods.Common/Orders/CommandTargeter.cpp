/*
 * Binds two required tests to a rule that takes entities only, with the first cursor kept in the
 * base class and the second here.
 */
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

CommandTargeter::CommandTargeter(std::string commandName, int32_t priority, std::string cursor,
                                 std::string secondCursor, TargetTest targetTest, CursorTest cursorTest)
    : CommandTargetRule(std::move(commandName), priority, std::move(cursor), true, true),
      secondCursor_(std::move(secondCursor)), targetTest_(std::move(targetTest)), cursorTest_(std::move(cursorTest)) {
    // The members are tested because the parameters have already been moved from.
    if (!targetTest_) throw ArgumentNullError("targetTest");
    if (!cursorTest_) throw ArgumentNullError("cursorTest");
}

bool CommandTargeter::CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers,
                                std::string& cursor) {
    // TargetEntity is read only after the kind is known; frozen images and terrain are refused
    // here.
    if (target.Kind() != TargetKind::Entity) return false;
    const SimEntity& entity = *target.TargetEntity();
    if (!targetTest_(entity, modifiers)) return false;
    // Written only on acceptance, so a refusal leaves the caller's cursor alone.
    cursor = cursorTest_(entity) ? Pointer() : secondCursor_;
    return true;
}

} // namespace Veltor::Common
