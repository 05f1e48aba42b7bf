#pragma once

// Told by the entity's CellEventRelay of a cell it concerns, or of a plain
// event without a place.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellEventListener {
public:
    virtual ~CellEventListener() = default;
    virtual void OnCellEvent(SimEntity& entity, PackedCell cell) = 0;
    virtual void OnPlainEvent(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellEventListener>("CellEventListener");
        return info;
    }
};

} // namespace Veltor::Common
