#pragma once

// The local facing a rotating mount starts with, for the mount whose
// configuration carries the init's instance name (any mount when unnamed).
// Saved with placed entities, so a map keeps each turret's facing.

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

namespace Veltor::Common {

class MountFacingValue final : public ValueInit<TurnAngle> {
public:
    MountFacingValue(const ComponentConfig& config, TurnAngle value) : ValueInit(config, value) {}
    MountFacingValue(std::string instanceName, TurnAngle value) : ValueInit(std::move(instanceName), value) {}
    explicit MountFacingValue(TurnAngle value) : ValueInit(value) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    MountFacingValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
