#pragma once

// The settings of an attack event source: those of every attack component.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class AttackEventSourceConfig final : public AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
