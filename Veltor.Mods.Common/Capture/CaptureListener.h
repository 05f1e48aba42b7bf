#pragma once

// Told when the entity was taken over by presence: who took it (the entity
// whose owner it went to), the owners before and after, and the taker's
// claim tags (none for a fall-back to the first owner).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <set>
#include <string>

namespace Veltor {
class ParticipantObject;
class SimEntity;
}

namespace Veltor::Common {

class CaptureListener {
public:
    virtual ~CaptureListener() = default;
    virtual void OnCaptured(SimEntity& entity, SimEntity& capturer, ParticipantObject* oldOwner,
                            ParticipantObject* newOwner, const std::set<std::string>& claimTags) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CaptureListener>("CaptureListener");
        return info;
    }
};

} // namespace Veltor::Common
