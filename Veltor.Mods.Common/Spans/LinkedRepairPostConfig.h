#pragma once

// A repair post of a span: it carries no settings of its own.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class LinkedRepairPostConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
