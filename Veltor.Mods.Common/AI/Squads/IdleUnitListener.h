#pragma once

// Told by the squad manager of a computer participant which of its units
// belong to no squad, each time that list may have changed; the unit
// builder reads it to balance what it trains.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class IdleUnitListener {
public:
    virtual ~IdleUnitListener() = default;
    // The manager's own list, in the order the units were found; valid for
    // the call only.
    virtual void IdleUnitsUpdated(const std::vector<std::shared_ptr<SimEntity>>& idleUnits) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IdleUnitListener>("IdleUnitListener");
        return info;
    }
};

} // namespace Veltor::Common
