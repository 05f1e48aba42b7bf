#pragma once

// What the callbacks of a concealment component read of it: its disabled
// and paused flags, the ticks left until its entity is concealed, and from
// its configuration the offset of its change animations, whether they
// follow the entity, and the kinds of detection that can see it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Modifiers/ModifierListComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ConcealmentState {
public:
    virtual ~ConcealmentState() = default;
    virtual bool IsDisabled() const = 0;
    virtual bool IsPaused() const = 0;
    virtual int32_t Countdown() const = 0;
    virtual Int3Offset EffectOffset() const = 0;
    virtual bool EffectFollowsEntity() const = 0;
    virtual ModifierKindSet DetectionKinds() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ConcealmentState>("ConcealmentState");
        return info;
    }
};

} // namespace Veltor::Common
