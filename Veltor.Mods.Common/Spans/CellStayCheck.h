#pragma once

// A positioning component that can tell whether its entity may go on
// standing in a cell (after the ground under it changed). Ground movers
// answer through their own test; other positioning components implement
// this to take part.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class CellStayCheck {
public:
    virtual ~CellStayCheck() = default;
    virtual bool CanStayIn(PackedCell cell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellStayCheck>("CellStayCheck");
        return info;
    }
};

} // namespace Veltor::Common
