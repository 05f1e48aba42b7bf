#pragma once

// A part of a linked structure (a wall of joined sections, say) as a
// repairer sees it: the damage state of the whole structure (1 undamaged,
// 2, 4, 8, 16 increasingly damaged, 32 destroyed), how many repairs are
// under way on it, and whether the structure cannot be repaired now. The
// structure takes a repairer that has entered it through Repair.

#include "Veltor.Mods.Common/Commands/Structures/StructureRepairOrder.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class StructureLinkComponent {
public:
    virtual ~StructureLinkComponent() = default;
    virtual int32_t StructureDamageState() const = 0;
    virtual int32_t RepairCount() const = 0;
    virtual bool StructureBlocksRepair() const = 0;
    virtual void Repair(SimEntity& structure, SimEntity& repairer, const StructureRepairOrder& order) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StructureLinkComponent>("StructureLinkComponent");
        return info;
    }
};

} // namespace Veltor::Common
