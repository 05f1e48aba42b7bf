#pragma once

// The host kinds (descriptor names) that mend an entity from beside them:
//
//     HostMendableNear:
//         Hosts: repairbay

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Veltor::Common {

class HostMendableNearConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
