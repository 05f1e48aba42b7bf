/*
 * Describes the shared decoration settings to the type system, lists the flags their conditions
 * read and checks the blink settings when the rules load. That check is what lets
 * DecorationComponent divide by the interval at each render without testing it again.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponentConfig.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHost.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Set here and not in the class, so that the header need not include the host for the name of its
// anchor.
DecorationComponentConfig::DecorationComponentConfig() : Position(DecorationHost::TopLeft) {}

std::vector<std::string> DecorationComponentConfig::ReferencedFlagNames() const {
    std::vector<std::string> names;
    // An entry may have a null condition; it reads no flags, and the component passes over it as
    // well.
    for (const auto& [condition, offset] : OffsetsByCondition)
        if (condition != nullptr)
            names.insert(names.end(), condition->FlagNames().begin(), condition->FlagNames().end());
    for (const auto& [condition, pattern] : BlinkPatternsByCondition)
        if (condition != nullptr)
            names.insert(names.end(), condition->FlagNames().begin(), condition->FlagNames().end());
    return names;
}

void DecorationComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // The base does its own loading work first, so it has run even when the check below refuses
    // the rules.
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // The blink phase divides the frame number by the interval.
    if (BlinkInterval >= 1) return;
    // An interval below 1 is accepted while every pattern is empty, because it is then not used.
    // One filled pattern is enough to refuse it, even under a condition that may never hold: an
    // interval of 0 with 1, 0 in the table throws.
    bool patterned = !BlinkPattern.empty();
    for (const auto& [condition, pattern] : BlinkPatternsByCondition) patterned = patterned || !pattern.empty();
    if (patterned)
        throw ContentError(fmt::format(
            "Field 'BlinkInterval': a blink pattern needs an interval of at least 1, not {}.", BlinkInterval));
}

const TypeInfo& DecorationComponentConfig::StaticType() {
    using C = DecorationComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("DecorationComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Position", &C::Position)
                                      .Field("OffsetsByCondition", &C::OffsetsByCondition)
                                      .Field("BlinkPattern", &C::BlinkPattern)
                                      .Field("BlinkPatternsByCondition", &C::BlinkPatternsByCondition)
                                      .Field("ShownToRelations", &C::ShownToRelations)
                                      .Field("RequiresSelection", &C::RequiresSelection)
                                      .Field("Margin", &C::Margin)
                                      .Field("BlinkInterval", &C::BlinkInterval);
    return info;
}

} // namespace Veltor::Common
