#pragma once

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// The component that says where its entity stands. An entity keeps the last
// one of its components that implements it.
class PositionSource {
public:
    virtual ~PositionSource() = default;
    virtual PackedCell Location() const = 0;
    virtual Int3Position CenterPosition() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PositionSource>("PositionSource");
        return info;
    }
};

} // namespace Veltor
