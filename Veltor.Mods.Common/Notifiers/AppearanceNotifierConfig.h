#pragma once

// The rules of an entity whose appearance is announced to its owner in the
// owner's faction voice: when the owner's relation to the viewer is one of
// Relationships (enemy 1, neutral 2, ally 4), or when the viewer owns it
// and NotifyOwnEntities is set; with OnlyOnce at most once per entity.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class AppearanceNotifierConfig final : public ConditionalComponentConfig {
public:
    std::string Notification;
    int32_t Relationships = 7;
    bool NotifyOwnEntities = true;
    bool OnlyOnce = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
