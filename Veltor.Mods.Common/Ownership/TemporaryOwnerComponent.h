#pragma once

// An entity component that holds a handed-over entity for a while: the
// owner it was handed to and the ticks left of the hand-over and in all.
// What happens when the time runs out is the component's own business.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class TemporaryOwnerComponent {
public:
    virtual ~TemporaryOwnerComponent() = default;
    virtual void SetTemporaryOwner(ParticipantObject* newOwner, int32_t remaining, int32_t total) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TemporaryOwnerComponent>("TemporaryOwnerComponent");
        return info;
    }
};

} // namespace Veltor::Common
