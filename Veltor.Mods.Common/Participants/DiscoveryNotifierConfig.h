#pragma once

// Tells the components of foreign entities that come into the owner's
// sight that they were discovered (see DiscoveryNotifier). Sits on every
// participant's own entity.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class DiscoveryNotifierConfig : public ComponentConfig {
public:
    // Ticks between two scans of the world.
    int32_t ScanInterval = 25;
    // Ticks after an allowed notice before the next one is allowed.
    int32_t NoticeCooldown = 750;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
