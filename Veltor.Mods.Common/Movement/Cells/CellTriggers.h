#pragma once

// The world's cell triggers: fixed sets of cells that report every entity
// coming onto one of them and every entity leaving them all. A component of
// the world entity implements them; without one no trigger reports anything.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellTriggers {
public:
    using Callback = std::function<void(SimEntity&)>;

    virtual ~CellTriggers() = default;
    // The new trigger's id. The callbacks may run inside any later call of
    // these operations and during other entities' movement.
    virtual int32_t AddCellTrigger(std::vector<PackedCell> cells, Callback onEnter, Callback onExit) = 0;
    virtual void RemoveCellTrigger(int32_t id) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellTriggers>("CellTriggers");
        return info;
    }
};

} // namespace Veltor::Common
