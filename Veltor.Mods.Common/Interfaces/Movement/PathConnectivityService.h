#pragma once

// The world entity's answer to whether two cells are joined over the ground
// for a mover's terrain rules, from the path search's precomputed graphs.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class TerrainMovementRules;

class PathConnectivityService {
public:
    virtual ~PathConnectivityService() = default;
    virtual bool AreCellsConnected(const TerrainMovementRules& rules, PackedCell from, PackedCell to) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PathConnectivityService>("PathConnectivityService");
        return info;
    }
};

} // namespace Veltor::Common
