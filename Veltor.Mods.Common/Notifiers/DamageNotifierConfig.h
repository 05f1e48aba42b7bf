#pragma once

// The rules of an entity whose owner is told when it takes damage (healing
// aside, and damage of the filtered types aside): the notification and text,
// the least time between two notices (milliseconds) and the highlight.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class DamageNotifierConfig : public ComponentConfig {
public:
    DamageKindSet DamageTypeFilter;
    std::string Notification = "UnitDamaged";
    std::string Text;
    int32_t NoticeInterval = 30000;
    ArgbColor HighlightColour{0xFFFF0000u};
    int32_t HighlightDuration = 250;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
