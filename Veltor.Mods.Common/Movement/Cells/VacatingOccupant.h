#pragma once

// Implemented by the occupy component of an entity that can be on its way
// out of a cell: the free-slot queries that do not count leaving entities
// skip an entry whose occupant is vacating it.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class VacatingOccupant {
public:
    virtual ~VacatingOccupant() = default;
    virtual bool IsVacating(PackedCell cell, CellSlot slot) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<VacatingOccupant>("VacatingOccupant");
        return info;
    }
};

} // namespace Veltor::Common
