#pragma once

// A component that keeps a list of slots, each holding an entity or none
// and knowing whether that entity is out of its holder (a docking
// spawner's children, out while launched). The pip rows over the holder
// read it, in list order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

struct ListedSlot {
    // Null for an empty slot.
    std::shared_ptr<SimEntity> Entity;
    bool Out = false;
};

class SlotListComponent {
public:
    virtual ~SlotListComponent() = default;
    virtual std::vector<ListedSlot> Slots() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SlotListComponent>("SlotListComponent");
        return info;
    }
};

} // namespace Veltor::Yarv2
