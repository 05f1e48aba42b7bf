#pragma once

// The rules the sight-pulse components share: how far around the entity
// the reveal reaches, for how many ticks, to which relations of the
// participant it is for, and as what kind of source.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Effects/SightPulse.h"

#include <cstdint>

namespace Veltor::Common {

class SightPulseConfig : public ConditionalComponentConfig {
public:
    int32_t ValidRelations = 4;
    int32_t Duration = 25;
    // World units around the entity's centre.
    int32_t Radius = 1536;
    // The entity's sight when set, a plain reveal when clear.
    bool VisionKind = true;

    SightPulse Pulse() const noexcept;

    // ContentError for a negative Duration: such a reveal would never end.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    SightPulseConfig() = default;
};

} // namespace Veltor::Common
