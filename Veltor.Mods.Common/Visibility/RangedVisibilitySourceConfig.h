#pragma once

// The rules of a component that gives or takes sight over the cells within
// MinRange..Range world units of its entity.
//
//     RangedVisibilitySource:
//         Range: 6c0

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class RangedVisibilitySourceConfig : public ConditionalComponentConfig {
public:
    int32_t MinRange = 0;
    int32_t Range = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
