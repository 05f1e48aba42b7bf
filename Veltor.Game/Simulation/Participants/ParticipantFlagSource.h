#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// A component of a participant's entity whose state marks the participant
// (for the world's synchronisation hash): the rules decide what it means.
class ParticipantFlagSource {
public:
    virtual ~ParticipantFlagSource() = default;
    virtual bool IsFlagged() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantFlagSource>("ParticipantFlagSource");
        return info;
    }
};

} // namespace Veltor
