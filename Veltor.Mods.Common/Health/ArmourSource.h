#pragma once

// An entity component that gives its entity an armour type, which damage
// warheads look up in their versus tables.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ArmourSource {
public:
    virtual ~ArmourSource() = default;
    virtual bool IsArmourEnabled() const = 0;
    // Empty when the armour names no type.
    virtual const std::string& ArmourType() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ArmourSource>("ArmourSource");
        return info;
    }
};

} // namespace Veltor::Common
