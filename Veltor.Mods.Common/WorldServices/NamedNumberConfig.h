#pragma once

// A name and a number that scripts and other components read (see
// NamedNumber).

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class NamedNumberConfig : public ComponentConfig {
public:
    std::string Name;
    int32_t Number = 1400;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
