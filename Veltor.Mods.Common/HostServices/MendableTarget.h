#pragma once

// The mark of an entity that can be mended; while disabled it cannot be.

#include "Veltor.Mods.Common/HostServices/MendableTargetConfig.h"

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"

namespace Veltor::Common {

class MendableTarget final : public ConditionalComponentOf<MendableTargetConfig> {
public:
    explicit MendableTarget(const MendableTargetConfig* config) : ConditionalComponentOf(config) {}
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
