#pragma once

// A participant's exemptions from the placement rules (a component of the
// participant's entity): while enabled, providers may count as always
// active and the adjacency requirement may be ignored.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Common {

class RuleOverridesConfig : public ComponentConfig {
public:
    bool Enabled = false;
    bool ProvidersAlwaysActive = false;
    bool IgnoreAdjacency = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RuleOverrides : public Object {
public:
    explicit RuleOverrides(const RuleOverridesConfig& config) noexcept
        : Enabled(config.Enabled), ProvidersAlwaysActive(config.ProvidersAlwaysActive),
          IgnoreAdjacency(config.IgnoreAdjacency) {}
    RuleOverrides() = default;

    bool Enabled = false;
    bool ProvidersAlwaysActive = false;
    bool IgnoreAdjacency = false;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
