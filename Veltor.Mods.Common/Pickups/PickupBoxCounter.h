#pragma once

// The world entity's count of pickup boxes in the world, for whatever
// spawns them.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>

namespace Veltor::Common {

class PickupBoxCounter final : public Object {
public:
    int32_t BoxCount = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PickupBoxCounterConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<PickupBoxCounter>(); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
