#pragma once

// A facing meant for one component configuration of a new entity (a turret,
// a thrown part), matched by the configuration's instance name. Components
// add it to the facing of the entity's body.

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ConfigFacingInit final : public ValueInit<TurnAngle> {
public:
    using ValueInit<TurnAngle>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ConfigFacingInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
