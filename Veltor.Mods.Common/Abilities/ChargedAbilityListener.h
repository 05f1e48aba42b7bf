#pragma once

// Implemented by components that want to hear about the charged abilities
// of their own entity: when an ability's charge is complete and when it has
// been carried out.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ChargedAbilityListener {
public:
    virtual ~ChargedAbilityListener() = default;
    virtual void Ready(SimEntity& entity) = 0;
    virtual void CarriedOut(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ChargedAbilityListener>("ChargedAbilityListener");
        return info;
    }
};

} // namespace Veltor::Common
