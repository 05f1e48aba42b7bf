#pragma once

// Implemented by a component configuration that has a facing of its own
// (a mount's rest facing): what its component faces when the creation
// values of the entity name none for it.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class DefaultFacingConfig {
public:
    virtual ~DefaultFacingConfig() = default;
    virtual TurnAngle DefaultFacing() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DefaultFacingConfig>("DefaultFacingConfig");
        return info;
    }
};

} // namespace Veltor::Common
