#pragma once

// Put on the world descriptor, gives the local player numbered groups of
// entities; GroupNames fixes how many groups there are and what the user
// interface calls them.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class ControlGroupsConfig final : public ComponentConfig {
public:
    std::vector<std::string> GroupNames{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
