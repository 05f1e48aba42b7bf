#pragma once

// A segment of a structure that is built up in steps (a bridge span, say)
// as a repairer sees it: its damage state (1 undamaged .. 32 destroyed),
// its progress count and the total its object is configured for (a segment
// still below it cannot be repaired yet), and whether its configuration
// lets a standing segment be repaired only when forced. The segment takes
// a repairer that has entered it through Repair.

#include "Veltor.Mods.Common/Commands/Structures/StructureRepairOrder.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class StructureSegmentComponent {
public:
    virtual ~StructureSegmentComponent() = default;
    virtual int32_t SegmentDamageState() const = 0;
    virtual int32_t ProgressCount() const = 0;
    virtual int32_t ConfiguredTotal() const = 0;
    virtual bool RequiresForce() const = 0;
    virtual void Repair(SimEntity& segment, SimEntity& repairer, const StructureRepairOrder& order) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<StructureSegmentComponent>("StructureSegmentComponent");
        return info;
    }
};

} // namespace Veltor::Common
