#pragma once

// An entity that gives its own experience levels to another: aimed at an
// entity that accepts its kind and can still gain a level, it approaches
// the target and hands over its level and LevelUpValue.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class LevelUpTargetIssuerConfig final : public ComponentConfig {
public:
    LevelUpTargetIssuerConfig();

    std::string TargetCursor;
    std::string CommandFeedback;
    int32_t LevelUpValue = 0;
    ArgbColor TargetLineColor{0xFFFFFF00};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
