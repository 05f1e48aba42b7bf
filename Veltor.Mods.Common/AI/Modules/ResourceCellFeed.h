#pragma once

// What the AI modules read of the world's resource layer: the resource kind
// of a cell, whether the layer has read its cells yet, and a notification of
// every cell that gains a kind or is emptied.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <optional>
#include <string>

namespace Veltor::Common {

class ResourceCellFeed {
public:
    // The kind is none when the cell was emptied.
    using CellChangedHandler = std::function<void(PackedCell cell, const std::optional<std::string>& kind)>;

    virtual ~ResourceCellFeed() = default;
    // None for a cell without resources (or outside the map).
    virtual std::optional<std::string> KindAt(PackedCell cell) const = 0;
    // True until the layer holds the map's resources.
    virtual bool IsPending() const = 0;
    virtual EventHandlerId FollowCellChanges(CellChangedHandler handler) = 0;
    virtual void StopFollowing(EventHandlerId id) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceCellFeed>("ResourceCellFeed");
        return info;
    }
};

} // namespace Veltor::Common
