#pragma once

// The settings of an entity that protects others on command: it follows
// the protected entity within that entity's protect range and fights what
// it meets on the way.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class ProtectCommandConfig final : public ComponentConfig {
public:
    std::string ProtectFeedback;
    ArgbColor LineColour{0xFFFF4500};

    ProtectCommandConfig();

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
