/*
 * Offers a command on entities whose owner is allied with the subject's owner, leaving the finer
 * choice to two callbacks: one decides whether the target counts at all, the other which cursor it
 * shows.
 */
#include "Veltor.Mods.Common/HostServices/AlliedProviderTargeter.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

AlliedProviderTargeter::AlliedProviderTargeter(std::string commandName, int32_t priority, std::string cursor,
                                               std::string blockedCursor, TargetTest canTarget,
                                               CursorTest useEnterCursor)
    : CommandTargetRule(std::move(commandName), priority, std::move(cursor), false, true),
      blockedCursor_(std::move(blockedCursor)), canTarget_(std::move(canTarget)),
      useEnterCursor_(std::move(useEnterCursor)) {
    // The members are tested because the parameters have been moved from.
    if (!canTarget_) throw ArgumentNullError("canTarget");
    if (!useEnterCursor_) throw ArgumentNullError("useEnterCursor");
}

bool AlliedProviderTargeter::CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                                             std::string& pointer) {
    // An entity without an owner is refused, and a refusal leaves the pointer unchanged.
    if (target.Owner() == nullptr || !target.Owner()->IsAlliedWith(subject.Owner())) return false;
    if (!canTarget_(target, modifiers)) return false;
    // A target that fails the cursor test is still accepted; it only shows the blocked cursor.
    pointer = useEnterCursor_(target) ? Pointer() : blockedCursor_;
    return true;
}

} // namespace Veltor::Common
