#pragma once

// A way through an entity (a tunnel, a gate): units sent through it move
// to its first cell, then to its second. Both cells are offsets from the
// entity's cell; without a second cell the passage cannot be used.
// Distance is how near each cell a unit must come.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class PassageEndpointsConfig final : public ComponentConfig {
public:
    CellOffset FirstCell{0, 0};
    std::optional<CellOffset> SecondCell;
    int32_t Distance = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
