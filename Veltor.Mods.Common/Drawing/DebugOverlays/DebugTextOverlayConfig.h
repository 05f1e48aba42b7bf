#pragma once

// Diagnostic texts over an entity while the world's debug text overlay is
// switched on (see DebugTextOverlay).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class DebugTextOverlayConfig final : public ComponentConfig {
public:
    // The switch's font draws the texts; this names the one the rules ask
    // for, for the switches that pick fonts by name.
    std::string Font = "TinyBold";

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
