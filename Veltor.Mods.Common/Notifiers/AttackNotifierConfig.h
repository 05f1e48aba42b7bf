#pragma once

// The rules of an entity whose side is told when it is attacked: the
// notification and text for its owner and for allied players, how long
// at least lies between two notices (milliseconds), and the highlight put
// on the world.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class AttackNotifierConfig : public ComponentConfig {
public:
    std::string OwnNotification = "UnitUnderAttack";
    std::string OwnText;
    std::string AllyNotification;
    std::string AllyText;
    int32_t NoticeInterval = 30000;
    ArgbColor HighlightColour{0xFFFF0000u};
    int32_t HighlightDuration = 250;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
