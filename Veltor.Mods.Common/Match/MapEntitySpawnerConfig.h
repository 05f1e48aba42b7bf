#pragma once

// Puts MapEntitySpawner on the world entity; it has no settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class MapEntitySpawnerConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
