#pragma once

// The host kinds (descriptor names) an entity's ammunition is refilled at,
// and which of its pools they fill (none named: every pool it has):
//
//     ReloadAtHost:
//         Hosts: airfield, depot
//         Pools: primary

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class ReloadAtHostConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;
    // Pool names; empty: every pool of the entity.
    std::vector<std::string> Pools;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
