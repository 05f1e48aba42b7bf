#pragma once

// Spreads queued work over several ticks (see WorkSpreader). Sits on the
// world entity.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"

#include <cstdint>

namespace Veltor::Common {

class WorkSpreaderConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    // The ticks over which whatever is pending is worked off; at least 1.
    int32_t SpreadTicks = 5;

    // ContentError for SpreadTicks below 1.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
