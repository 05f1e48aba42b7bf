#pragma once

// A count an entity spends and a relocation with counter restoring fills up
// again: the current count starts at Count.
//
//     CounterComponent:
//         Count: 3

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class CounterComponentConfig : public ComponentConfig {
public:
    int32_t Count = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
