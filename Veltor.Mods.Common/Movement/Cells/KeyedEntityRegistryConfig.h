#pragma once

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

// Gives the world entity its keyed entity registry; no settings.
class KeyedEntityRegistryConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
