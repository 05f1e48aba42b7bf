#pragma once

// By which cells, and in which colour, an entity is shown to the viewer of
// the match (see CellSignature).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class CellSignatureConfig final : public ConditionalComponentConfig {
public:
    // One pair for the entity's own cell instead of one per occupied cell.
    bool UseLocation = false;
    // The relations of the owner to the viewer (1 enemy, 2 neutral, 4 ally)
    // that show the entity.
    int32_t ShownToRelations = 7;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
