#pragma once

// A component of a participant's own entity that keeps the participant's
// map from being concealed again (while it answers true).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ConcealmentBlocker {
public:
    virtual ~ConcealmentBlocker() = default;
    virtual bool BlocksConcealment(const SimEntity& participantEntity) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ConcealmentBlocker>("ConcealmentBlocker");
        return info;
    }
};

} // namespace Veltor::Common
