#pragma once

// Relays the boarding command behind the footprint action, towards holds that
// take CargoKind and have room for Weight.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelayConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class HoldBoardingRelayConfig final : public FootprintRelayConfig {
public:
    std::string CargoKind;
    int32_t Weight = 1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
