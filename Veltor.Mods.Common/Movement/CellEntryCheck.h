#pragma once

// A positioning component that can tell whether its entity may enter a
// cell. Ground movers answer through their own test; other positioning
// components implement this.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellEntryCheck {
public:
    virtual ~CellEntryCheck() = default;
    virtual bool CanEnterCell(PackedCell cell, const SimEntity* ignoredEntity, int32_t checkLevel) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellEntryCheck>("CellEntryCheck");
        return info;
    }
};

} // namespace Veltor::Common
