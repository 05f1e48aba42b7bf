#pragma once

// Watches the path queries of a block graph (diagnostics): told of each
// query as it starts, and asked for the observers of the cell-level and
// abstract searches the query runs for the entity.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class PathQueryObserver {
public:
    virtual ~PathQueryObserver() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PathQueryObserver>("PathQueryObserver");
        return info;
    }
    // entity may be null (nothing moves); target is absent for goal searches.
    virtual void BeginQuery(const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                            std::optional<PackedCell> target) = 0;
    // Empty functions observe nothing.
    virtual SearchObserver ObserverFor(const MoverIdentity* entity) = 0;
    virtual SearchObserver AbstractObserverFor(const MoverIdentity* entity) = 0;
};

} // namespace Veltor::Common
