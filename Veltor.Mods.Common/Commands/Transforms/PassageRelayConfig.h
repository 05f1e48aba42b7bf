#pragma once

// Relays the passage command (see PassageIssuer) behind the footprint action.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelayConfig.h"

namespace Veltor::Common {

class PassageRelayConfig final : public FootprintRelayConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
