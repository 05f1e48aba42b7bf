#pragma once

// Draws the entity's screen outline as a line in the world (see
// OutlineOverlay).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class OutlineOverlayConfig final : public ComponentConfig {
public:
    ArgbColor Colour{0xFF008000u};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
