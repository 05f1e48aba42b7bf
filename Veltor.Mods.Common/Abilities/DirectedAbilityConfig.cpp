/*
 * Registers the fields that describe heading selection and refuses a rule set whose direction list
 * is empty.
 */
#include "Veltor.Mods.Common/Abilities/DirectedAbilityConfig.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor::Common {

void DirectedAbilityConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ChargedAbilityConfig::RuleSetLoaded(rules, owner);
    // Checked even when ChooseHeading is false, so the list may not be emptied where no arrows are
    // shown; Type() is virtual, so the message names the derived configuration.
    if (DirectionSequences.empty())
        throw ContentError(fmt::format("The {} of '{}' has no DirectionSequences.", Type().Name(), owner.Name));
}

const TypeInfo& DirectedAbilityConfig::StaticType() {
    using C = DirectedAbilityConfig;
    // No Creatable here, unlike EntitySpawnAbilityConfig: the constructor is protected and needs a
    // class name from the derived configuration.
    static const TypeInfo& info = TypeInfo::Describe<C>("DirectedAbilityConfig")
                                      .Base<ChargedAbilityConfig>()
                                      .Field("DirectionSequences", &C::DirectionSequences)
                                      .Field("DirectionImage", &C::DirectionImage)
                                      .Field("DirectionPalette", &C::DirectionPalette)
                                      .Field("ChooseHeading", &C::ChooseHeading);
    return info;
}

} // namespace Veltor::Common
