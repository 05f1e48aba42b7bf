#pragma once

// A world component that leaves one kind of mark (a scorch, a crater) on
// the map's cells; the world has one per kind, each under its type name.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class CellDecorationLayer {
public:
    virtual ~CellDecorationLayer() = default;
    virtual const std::string& DecorationType() const = 0;
    virtual void AddAtCell(PackedCell cell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellDecorationLayer>("CellDecorationLayer");
        return info;
    }
};

} // namespace Veltor::Common
