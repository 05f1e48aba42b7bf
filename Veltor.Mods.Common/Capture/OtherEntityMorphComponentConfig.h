#pragma once

// Turns the entities that crush this one into TargetDescriptor, when their
// crush classes overlap OtherClasses (none by default: nothing turns).
//
//     OtherEntityMorphComponent:
//         TargetDescriptor: wreck
//         OtherClasses: tracked

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Mods.Common/Movement/CrushClassSet.h"

#include <string>

namespace Veltor::Common {

class OtherEntityMorphComponentConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::string TargetDescriptor;
    CrushClassSet OtherClasses;
    // Change at once rather than after the entity's lead-in sequence.
    bool SkipLeadIn = true;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
