#pragma once

// Marks a descriptor as a structure the player places: a finished
// production of it waits at the head of its queue until a placement command
// places it, instead of being delivered through a producer.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class StructureConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
