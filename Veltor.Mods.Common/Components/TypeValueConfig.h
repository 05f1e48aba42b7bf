#pragma once

// What an entity of the kind is worth (its cost): read by selling, bounties,
// pickups and whoever else asks DescriptorValue.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class TypeValueConfig : public ComponentConfig {
public:
    int32_t Value = 0;

    // A TypeValueHolder, so that the entity's components can read it too.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
