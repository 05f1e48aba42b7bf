/*
 * Answers a targetless command by asking its source for both the pointer and the permission, with
 * the same queued flag.
 */
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"

namespace Veltor::Common {

bool ImmediateCommandRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                                     std::string& pointer) {
    if (onSubjectOnly_ && (target.RawKind() != TargetKind::Entity || target.TargetEntity().get() != &subject))
        return false;
    const bool queued = (modifiers & QueueModifier) != 0;
    SetQueued(queued);
    // Set before the answer is known, so a refusal still shows the source's pointer.
    pointer = source_.CommandPointer(subject, queued);
    return source_.MayIssueCommand(subject, queued);
}

} // namespace Veltor::Common
