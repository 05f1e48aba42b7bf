#pragma once

// What an entity adds to its owner's supply (or, below 0, needs of it),
// its modifiers applied, for scripts.

#include "Veltor.Game/Scripting/EntityScriptProperties.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class SupplyContributionComponent;

class ContributionGroup final : public EntityScriptProperties {
public:
    ContributionGroup(ScriptContext& context, SimEntity& self);
    static std::unique_ptr<ContributionGroup> Make(ScriptContext& context, SimEntity& self);
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // 0 without contributions.
    int32_t TotalContribution() const;

private:
    std::vector<SupplyContributionComponent*> contributions_;
};

} // namespace Veltor::Common
