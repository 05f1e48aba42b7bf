#pragma once

// The world component that keeps the resources lying on the map's cells:
// per cell one resource type and its density. Warheads seed and remove
// resources through it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

struct ResourceCellContents {
    std::string Type; // empty: no resource
    int32_t Density = 0;
};

class ResourceLayer {
public:
    virtual ~ResourceLayer() = default;
    virtual int32_t MaxDensity(std::string_view type) const = 0;
    // Whether units of the type may be added to the cell; with check on the
    // cell's own rules (terrain, buildings) are asked as well.
    virtual bool CanAddResource(std::string_view type, PackedCell cell, bool check) const = 0;
    virtual ResourceCellContents ContentsAt(PackedCell cell) const = 0;
    // The amount actually added or taken.
    virtual int32_t AddResource(std::string_view type, PackedCell cell, int32_t amount) = 0;
    virtual int32_t RemoveResource(std::string_view type, PackedCell cell, int32_t amount) = 0;
    virtual void ClearResource(PackedCell cell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceLayer>("ResourceLayer");
        return info;
    }
};

} // namespace Veltor::Common
