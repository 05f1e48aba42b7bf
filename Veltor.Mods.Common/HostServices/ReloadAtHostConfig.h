#pragma once

// The host kinds (descriptor names) an entity's ammunition is refilled at,
// and which of its pools they fill (by default the primary pool, the name a
// pool has unless its rules give another; an empty list fills none):
//
//     ReloadAtHost:
//         Hosts: airfield, depot
//         Pools: primary, secondary

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class ReloadAtHostConfig final : public ComponentConfig {
public:
    std::set<std::string> Hosts;
    std::vector<std::string> Pools;

    // Pools holds the primary pool's name.
    ReloadAtHostConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
