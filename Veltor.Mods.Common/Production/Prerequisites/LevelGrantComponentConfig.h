#pragma once

// Gives a new entity Levels experience levels when its owner meets the
// prerequisites at its creation (in the prerequisite registry's syntax; an
// empty list is always met). The grant happens once: levels gained stay when
// the owner stops meeting them.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class LevelGrantComponentConfig : public ComponentConfig {
public:
    std::vector<std::string> Prerequisites;
    int32_t Levels = 1;
    // Without the level-up effects.
    bool Silent = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
