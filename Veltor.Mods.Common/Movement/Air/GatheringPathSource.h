#pragma once

// A structure's gathering point as a landing pad sees it: the cells that
// the entities leaving the structure go along, in order.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor::Common {

class GatheringPathSource {
public:
    virtual ~GatheringPathSource() = default;
    virtual std::vector<PackedCell> GatheringPath() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GatheringPathSource>("GatheringPathSource");
        return info;
    }
};

} // namespace Veltor::Common
