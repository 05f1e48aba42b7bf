#pragma once

// What a positioning configuration answers before its entity exists: whether
// an entity of it could be placed on a cell, whether it takes sub-cell
// slots, and the ground movement rules it moves by (none for movers that
// need no ground path).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class MoverConfig {
public:
    virtual ~MoverConfig() = default;
    virtual bool CanEnterCell(const SimulationWorld& world, PackedCell cell, uint8_t slot, const SimEntity* ignored,
                              int32_t checkLevel) const = 0;
    virtual bool UsesSlots() const = 0;
    virtual std::optional<std::string> MovementRulesName() const { return std::nullopt; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MoverConfig>("MoverConfig");
        return info;
    }
};

} // namespace Veltor::Common
