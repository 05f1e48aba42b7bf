#pragma once

// Relays the named-target command behind the footprint action, towards
// entities of the listed descriptors, while the entity is damaged.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelayConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class NamedTargetRelayConfig final : public FootprintRelayConfig {
public:
    std::set<std::string> AcceptedTargetNames;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
