#pragma once

// Grants a flag to the live children of the entity's child spawner while the
// component is enabled: each child's external flag granter whose flag is
// GrantedFlag holds a grant from the parent.
//
//     ChildFlagGranter:
//         GrantedFlag: guarded
//         Condition: shielded

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class ChildFlagGranterConfig final : public ConditionalComponentConfig {
public:
    std::string GrantedFlag;

    // ContentError naming the entity type when it has neither a child
    // spawner nor an offset spawner.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
