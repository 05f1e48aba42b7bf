#pragma once

// Counts an entity in its owner's statistics: its price adds to the force
// value (with CountsAsForce) and to the holdings (with CountsAsHolding)
// while it is in the world, and its destruction to the losses of its owner
// and the kills of its killer's owner. The per-type counts go under
// StatisticsKey, the entity's type name when it is not set; a key that names
// no entity type of the rules is a ContentError when the rules are loaded.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class StatisticsContributionConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::optional<std::string> StatisticsKey;
    bool CountsAsForce = false;
    bool CountsAsHolding = true;

    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
