/*
 * Matches the target against the subject by address, so another entity of the same type or owner
 * is refused. The override decides alone and does not consult the relation flags given to the
 * base.
 */
#include "Veltor.Mods.Common/Orders/SelfTargetRule.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

SelfTargetRule::SelfTargetRule(std::string commandName, int32_t priority, CursorSource cursorSource)
    : CommandTargetRule(std::move(commandName), priority, std::string(), false, false),
      cursorSource_(std::move(cursorSource)) {
    if (!cursorSource_) throw ArgumentNullError("cursorSource");
}

bool SelfTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                               std::string& pointer) {
    if (target.Kind() != TargetKind::Entity) return false;
    SetQueued((modifiers & QueueModifier) != 0);
    // Written before the identity test, so a refused entity target changes the cursor too.
    pointer = cursorSource_();
    return target.TargetEntity().get() == &subject;
}

} // namespace Veltor::Common
