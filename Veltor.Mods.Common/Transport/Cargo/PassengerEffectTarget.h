#pragma once

// A component of an entity that a passenger's second command works on (an
// allied vehicle an engineer fixes up, say): Apply runs the effect for the
// participant that ordered it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class DamageEffectComponent {
public:
    virtual ~DamageEffectComponent() = default;
    virtual void Apply(SimEntity& target, ParticipantObject* participant) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageEffectComponent>("DamageEffectComponent");
        return info;
    }
};

} // namespace Veltor::Common
