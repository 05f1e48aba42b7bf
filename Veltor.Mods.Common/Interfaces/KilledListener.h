#pragma once

// Told when the entity has been killed, with the attacker that killed it
// (null when nothing did, as for a scripted kill).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class KilledListener {
public:
    virtual ~KilledListener() = default;
    virtual void Killed(SimEntity& entity, SimEntity* attacker) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<KilledListener>("KilledListener");
        return info;
    }
};

} // namespace Veltor::Common
