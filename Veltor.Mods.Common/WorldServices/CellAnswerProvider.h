#pragma once

// A component of the world entity that answers, for some cells, the 8-byte
// value of the per-cell answer layer (see TypedEventSource), and says when
// its answer for a cell has changed.

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class CellAnswerProvider {
public:
    virtual ~CellAnswerProvider() = default;
    // False when this provider has no answer for the cell.
    virtual bool TryAnswerCell(MapCoord mc, uint64_t& value) const = 0;
    virtual Event<PackedCell>& CellAnswerChanged() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellAnswerProvider>("CellAnswerProvider");
        return info;
    }

protected:
    CellAnswerProvider() = default;
    CellAnswerProvider(const CellAnswerProvider&) = default;
    CellAnswerProvider& operator=(const CellAnswerProvider&) = default;
};

} // namespace Veltor::Common
