#pragma once

// Told by components of a computer participant where its base and its
// defense point are, so that the AI modules can fall back on them.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class PositionListener {
public:
    virtual ~PositionListener() = default;
    virtual void BaseCellChanged(PackedCell cell) = 0;
    virtual void DefenseCellChanged(PackedCell cell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PositionListener>("PositionListener");
        return info;
    }
};

} // namespace Veltor::Common
