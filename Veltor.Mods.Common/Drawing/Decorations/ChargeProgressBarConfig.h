#pragma once

// The bar of an entity's charge: shown to the participants whose relation
// to the owner is one of VisibleStances (bits 1 enemy, 2 neutral, 4
// allied), in BarColour.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>

namespace Veltor::Common {

class ChargeProgressBarConfig final : public ComponentConfig {
public:
    int32_t VisibleStances = 4;
    ArgbColor BarColour{0xFFFF00FFu};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
