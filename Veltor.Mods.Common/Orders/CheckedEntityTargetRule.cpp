/*
 * Decides acceptance and pointer with two separate optional checks.
 */
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"

namespace Veltor::Common {

bool CheckedEntityTargetRule::CanTargetEntity(const SimEntity&, const SimEntity& target, int32_t modifiers,
                                              std::string& pointer) {
    // An empty check is skipped because calling an empty std::function throws; a refusal leaves
    // pointer untouched.
    if (targetCheck_ && !targetCheck_(target, modifiers)) return false;
    pointer = !pointerCheck_ || pointerCheck_(target) ? acceptPointer_ : blockedPointer_;
    return true;
}

} // namespace Veltor::Common
