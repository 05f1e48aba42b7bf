#pragma once

// A charged ability that needs no target: choosing it issues its command at
// once, and carrying it out makes the first of the owner's producers of
// ProductionType that takes any of them produce every entity of
// EntityNames, in order, as if it had just built them (free of charge).
// The owner then hears the success notice, or the failure notice when
// nothing was produced.

#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ProducerDispatchAbilityConfig final : public ChargedAbilityConfig {
public:
    ProducerDispatchAbilityConfig() : ChargedAbilityConfig("ProducerDispatchAbilityConfig") {}

    std::vector<std::string> EntityNames;
    std::string ProductionType;
    std::string SuccessSpeech;
    std::string SuccessLine;
    std::string FailureSpeech;
    std::string FailureLine;

    // ContentError naming the configuration's owner and the name when an
    // entry of EntityNames is no entity type of the rules.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
