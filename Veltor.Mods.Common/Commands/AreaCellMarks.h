#pragma once

// A world component that marks cells for the area command input: a marked
// cell shows the input's second tile. Without one no cell is marked.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class AreaCellMarks {
public:
    virtual ~AreaCellMarks() = default;
    virtual bool MarksCell(PackedCell cell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<AreaCellMarks>("AreaCellMarks");
        return info;
    }
};

} // namespace Veltor::Common
