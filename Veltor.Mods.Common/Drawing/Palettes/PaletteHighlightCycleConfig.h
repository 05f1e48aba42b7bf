#pragma once

// Puts the highlight cycle (see PaletteHighlightCycle) on the world; it has
// nothing to configure.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class PaletteHighlightCycleConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
