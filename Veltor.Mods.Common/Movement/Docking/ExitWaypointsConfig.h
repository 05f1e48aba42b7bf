#pragma once

// The cells, in order, that entities serviced at a host move to when they
// leave it (out of a repair bay's door and away):
//
//     ExitWaypoints:
//         Cells: 4,5, 4,7

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class ExitWaypointsConfig final : public ComponentConfig {
public:
    std::vector<PackedCell> Cells;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
