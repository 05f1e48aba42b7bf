#pragma once

// The runtime side of a condition marker: enabled while its condition holds,
// and nothing else.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/ConditionMarkerComponentConfig.h"

namespace Veltor::Common {

class ConditionMarkerComponent final : public ConditionalComponent {
public:
    explicit ConditionMarkerComponent(const ConditionMarkerComponentConfig* config) : ConditionalComponent(config) {}

    // Whether the entity has a marker that is enabled now.
    static bool HasEnabledMarker(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
