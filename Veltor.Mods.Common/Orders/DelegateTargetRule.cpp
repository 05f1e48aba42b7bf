/*
 * Adapts stored callables to the two target hooks of CommandTargetRule, so a component can supply
 * its tests as functions instead of deriving a rule.
 */
#include "Veltor.Mods.Common/Orders/DelegateTargetRule.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

DelegateTargetRule::DelegateTargetRule(std::string commandName, int32_t priority, std::string pointer,
                                       bool targetsEnemies, bool targetsAllies, EntityTest entityTest,
                                       ImageTest imageTest)
    : CommandTargetRule(std::move(commandName), priority, std::move(pointer), targetsEnemies, targetsAllies),
      entityTest_(std::move(entityTest)), imageTest_(std::move(imageTest)) {
    // Tests the member, because the parameter has already been moved from.
    if (!entityTest_) throw ArgumentNullError("entityTest");
}

bool DelegateTargetRule::CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                                         std::string&) {
    // The pointer parameter is unnamed: the test cannot change the cursor.
    return entityTest_(subject, target, modifiers);
}

bool DelegateTargetRule::CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                                              std::string&) {
    // The emptiness check must come first, since calling an empty std::function throws
    // std::bad_function_call.
    return imageTest_ && imageTest_(subject, image, modifiers);
}

} // namespace Veltor::Common
