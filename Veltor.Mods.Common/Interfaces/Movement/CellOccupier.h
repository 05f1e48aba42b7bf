#pragma once

// The component that knows which cells (and sub-cell slots) its entity
// occupies; the world's cell map files the entity under them.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

class CellOccupier {
public:
    virtual ~CellOccupier() = default;
    virtual std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellOccupier>("CellOccupier");
        return info;
    }
};

} // namespace Veltor::Common
