#pragma once

// Whether an entity's mover is moving it now (travelling, or turning on the
// spot where that counts as movement): what body animations ask to choose
// between their moving and standing sequences.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class MovingStateSource {
public:
    virtual ~MovingStateSource() = default;
    virtual bool IsMovingNow() const noexcept = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MovingStateSource>("MovingStateSource");
        return info;
    }
};

} // namespace Veltor::Common
