#pragma once

// What a ground mover needs of its world, found on the world entity when the
// mover's entity is created: the runtime rules of each movement class, the
// occupancy map and the path finder.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class CellOccupancyMap;
class PathFinderService;
class TerrainMovementRules;

class GroundMovementServices {
public:
    virtual ~GroundMovementServices() = default;
    // The rules of the class with that Name; null when there is none.
    virtual TerrainMovementRules* RulesFor(std::string_view movementClass) = 0;
    virtual CellOccupancyMap& Occupancy() = 0;
    virtual PathFinderService& PathFinder() = 0;
    // The map tile set's terrain type names in index order.
    virtual const std::vector<std::string>& TerrainTypeNames() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GroundMovementServices>("GroundMovementServices");
        return info;
    }
};

} // namespace Veltor::Common
