#pragma once

// While enabled, every sprite of the entity is drawn once more tinted in
// TintColor at its alpha (see RenderableTint).

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class RenderableTintConfig final : public ConditionalComponentConfig {
public:
    // ARGB.
    int32_t TintColor = static_cast<int32_t>(0x80800000u);

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
