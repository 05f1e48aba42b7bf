#pragma once

// Other descriptors a placement command may put down in place of this one
// (chosen by number, counted from 1 over every list of the descriptor in
// definition order).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <vector>
#include <string>

namespace Veltor::Common {

class PlacementVariantsConfig : public ComponentConfig {
public:
    std::vector<std::string> Variants;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
