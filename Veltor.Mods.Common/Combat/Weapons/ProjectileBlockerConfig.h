#pragma once

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

// Makes its entity a wall for projectiles.
class ProjectileBlockerConfig : public ConditionalComponentConfig {
public:
    WorldLength BlockingHeight{1024};
    // Relationship bits of the blocker's owner toward the shot's owner.
    int32_t BlockedRelations = 7;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
