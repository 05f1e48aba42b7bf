#pragma once

// Puts the combat geometry overlay on an entity: shown while the world's
// combat geometry switch is on.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class CombatDebugDisplayConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
