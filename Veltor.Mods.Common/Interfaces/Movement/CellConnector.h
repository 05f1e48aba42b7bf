#pragma once

// A component that joins up with neighbouring entities of its kind, one cell
// apart (wall-like pieces). A neighbour asks whether it may connect from its
// cell, and tells the connectors around it to re-evaluate when it appears,
// changes or leaves.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellConnector {
public:
    virtual ~CellConnector() = default;
    // Whether a connector of the type in the cell may connect to this
    // entity; the offset from this entity's cell to the cell is written
    // whatever the answer.
    virtual bool CanConnectFrom(const SimEntity& entity, PackedCell cell, std::string_view type,
                                CellOffset& offset) const = 0;
    // Re-evaluate the connections at the next chance.
    virtual void MarkDirty() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellConnector>("CellConnector");
        return info;
    }
};

} // namespace Veltor::Common
