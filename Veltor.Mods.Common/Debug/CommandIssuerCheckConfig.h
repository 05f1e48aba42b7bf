#pragma once

// Puts a CommandIssuerCheck on the world; it has no settings.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class CommandIssuerCheckConfig : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
