#pragma once

// A part of the entity that turns on its own (a turret, a head), named so
// that weapons and emitters can find it, sitting at LocalOffset on the body.
// It turns to face what it is asked to face at once.
//
//     RotatingMount@turret:
//         Name: turret
//         LocalOffset: 0,0,256

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Components/TwoConditionComponentConfig.h"

#include <string>

namespace Veltor::Common {

class RotatingMountConfig : public TwoConditionComponentConfig {
public:
    std::string Name;
    Int3Offset LocalOffset{};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
