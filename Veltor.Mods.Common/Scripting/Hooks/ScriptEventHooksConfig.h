#pragma once

// Listing this among an entity's components gives the entity script hooks.
// It has no settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class ScriptEventHooksConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
