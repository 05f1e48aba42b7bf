#pragma once

// Placing this descriptor plugs it into a host instead of creating an
// entity: the host's VariantFlagComponent takes PlugType as its variant.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class PlugConfig : public ComponentConfig {
public:
    std::string PlugType;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
