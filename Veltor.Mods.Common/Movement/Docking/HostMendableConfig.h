#pragma once

// The host kinds (descriptor names) an entity is mended at, standing on
// them, and the amount it heals a step when above 0:
//
//     HostMendable:
//         Hosts: repairpad
//         HealAmountOverride: 25

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class HostMendableConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;
    // Used when above 0.
    int32_t HealAmountOverride = 0;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
