#pragma once

// The bar of how far the entity's first free charge timer has charged
// (see ChargeBar), shown to the viewers whose relation to the owner is one
// of VisibleToRelations (1 enemy, 2 neutral, 4 ally), in Colour.
//
//     ChargeBar:
//         VisibleToRelations: 4
//         Colour: FFFF00FF

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class ChargeBarConfig final : public ConditionalComponentConfig {
public:
    int32_t VisibleToRelations = 4;
    ArgbColor Colour{0xFFFF00FFu};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
