#pragma once

// Components of an entity that want to hear when its striking attack
// begins charging a strike at a target (once per cycle, before the charge
// delay).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Tesk {

class StrikeListener {
public:
    virtual ~StrikeListener() = default;
    virtual void StrikeCharging(SimEntity& entity, const CommandTarget& target) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StrikeListener>("StrikeListener");
        return info;
    }
};

} // namespace Veltor::Tesk
