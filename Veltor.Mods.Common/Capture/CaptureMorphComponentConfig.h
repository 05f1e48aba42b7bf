#pragma once

// Turns its entity into TargetDescriptor when presence capture takes it
// over and the taker's claim tags share one with ClaimTags (any capture
// when ClaimTags is empty). HealthPercent above 0 sets the new entity's
// health share.
//
//     CaptureMorphComponent:
//         TargetDescriptor: captured-depot

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class CaptureMorphComponentConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string TargetDescriptor;
    std::set<std::string> ClaimTags;
    int32_t HealthPercent = 0;
    // Change at once rather than after the entity's lead-in sequence.
    bool SkipLeadIn = true;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
