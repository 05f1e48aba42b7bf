#pragma once

// Lets other components (auras, weapons, support powers, scripts) switch one
// state flag on for the entity. Caps below 1 mean no cap.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ExternalFlagGranterConfig : public ComponentConfig {
public:
    // The flag that grants raise.
    std::string FlagName;
    // The most grants one source may hold at a time.
    int32_t PerSourceCap = 0;
    // The most grants at a time over all sources.
    int32_t TotalCap = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
