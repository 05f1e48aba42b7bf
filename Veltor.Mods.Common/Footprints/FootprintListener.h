#pragma once

// A component of the world entity that keeps something per cell about the
// footprints standing there and is told to look at a cell again when a
// footprint there entered the world or changed.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class FootprintListener {
public:
    virtual ~FootprintListener() = default;
    virtual void RefreshCell(PackedCell cell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FootprintListener>("FootprintListener");
        return info;
    }
};

} // namespace Veltor::Common
