#pragma once

// Decides which cells the per-cell answer layer keeps up to date (see
// TypedEventSource), and reports areas whose tracking has changed.

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <vector>

namespace Veltor::Common {

class CellTracker {
public:
    virtual ~CellTracker() = default;
    virtual bool TracksCell(MapCoord mc) const = 0;
    virtual Event<const std::vector<MapCoord>&>& TrackingChanged() = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellTracker>("CellTracker");
        return info;
    }

protected:
    CellTracker() = default;
    CellTracker(const CellTracker&) = default;
    CellTracker& operator=(const CellTracker&) = default;
};

} // namespace Veltor::Common
