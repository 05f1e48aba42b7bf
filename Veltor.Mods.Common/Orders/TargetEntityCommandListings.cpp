/*
 * Supplies the two halves of an entity-target command that work on one shared bool. Targeters
 * builds a targeter that reads the bool through its address on every test, and FlagWatchers builds
 * the notifier that writes it when the flag levels are reported. The caller owns the bool, so it
 * has to outlive both results.
 */
#include "Veltor.Mods.Common/Orders/TargetEntityCommandListings.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"

namespace Veltor::Common {

std::vector<std::shared_ptr<CommandTargetRule>>
TargetEntityCommandListings::Targeters(const TargetEntityCommandSettings* settings, const bool& requiresForce) {
    if (settings == nullptr) throw NullReferenceError("The entity-target command has no configuration.");
    std::vector<std::shared_ptr<CommandTargetRule>> listed;
    // The first lambda holds the flag's address, so a change made after this call counts at the
    // next test. With the flag false any modifiers pass; with it true, modifiers without the
    // ForceAltModifier bit are refused.
    listed.push_back(std::make_shared<CommandTargeter>(
        std::string(Command), TargeterPriority, settings->Cursor, settings->SecondCursor,
        [force = &requiresForce](const SimEntity&, int32_t modifiers) {
            return !*force || (modifiers & CommandTargetRule::ForceAltModifier) != 0;
        },
        [](const SimEntity&) { return true; }));
    return listed;
}

std::vector<FlagObserver> TargetEntityCommandListings::FlagWatchers(const TargetEntityCommandSettings& settings,
                                                                    bool& requiresForce) {
    std::vector<FlagObserver> watchers;
    // Copying the shared pointer lets the notifier keep the expression alive without the settings.
    // With no condition nothing here writes the flag, and it keeps the caller's value.
    const std::shared_ptr<const FlagExpression> condition = settings.RequiresForceCondition;
    if (condition == nullptr) return watchers;
    auto update = std::make_shared<const FlagNotifier>(
        [condition, force = &requiresForce](SimEntity&, const StateFlagLevels& levels) {
            *force = condition->Evaluate(levels);
        });
    watchers.push_back({std::move(update), condition->FlagNames()});
    return watchers;
}

} // namespace Veltor::Common
