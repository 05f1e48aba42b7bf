/*
 * Produces rules through coroutines and holds the mask and type tests as plain functions without
 * state.
 */
#include "Veltor.Mods.Common/Orders/RuleOffer.h"

#include "Veltor.Game/Support/Errors.h"

#include <algorithm>

namespace Veltor::Common {

// Both callables are taken by value, so the coroutine owns them while it is suspended; references
// could dangle by the first step.
Generator<std::shared_ptr<CommandTargetRule>> RuleOffer::One(std::function<bool()> offered, Maker make) {
    if (!offered) throw ArgumentNullError("offered");
    if (!make) throw ArgumentNullError("make");
    if (offered()) co_yield make();
}

Generator<std::shared_ptr<CommandTargetRule>>
RuleOffer::Each(std::function<std::vector<std::shared_ptr<CommandTargetRule>>()> list) {
    if (!list) throw ArgumentNullError("list");
    // The loop keeps the returned vector alive between steps, so each rule can be moved out of it.
    for (std::shared_ptr<CommandTargetRule>& rule : list()) co_yield std::move(rule);
}

std::optional<int32_t> RuleOffer::StanceMaskFor(int32_t modifiers, int32_t plainMask, int32_t forcedMask,
                                                bool refusesForceAlt) noexcept {
    // Checked first, so this refusal wins even when the force bit is held too.
    if (refusesForceAlt && (modifiers & CommandTargetRule::ForceAltModifier) != 0) return std::nullopt;
    return (modifiers & CommandTargetRule::ForceModifier) != 0 ? forcedMask : plainMask;
}

bool RuleOffer::TypesAccepted(std::span<const std::string> configured,
                              const std::span<const std::string>* targetTypes) {
    if (configured.empty()) return true;
    if (targetTypes == nullptr) return false;
    // One shared type is enough: {a, b} against {b, c} passes, while an empty target set fails.
    return std::any_of(configured.begin(), configured.end(), [&](const std::string& type) {
        return std::find(targetTypes->begin(), targetTypes->end(), type) != targetTypes->end();
    });
}

} // namespace Veltor::Common
