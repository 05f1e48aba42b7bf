#pragma once

// A component whose entities keep their owner in the game: a participant
// that owns none of them has lost. Some count only under the alternative
// victory rules as well.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ParticipantKeeper {
public:
    virtual ~ParticipantKeeper() = default;
    // Whether the entity also counts under the alternative victory rules.
    virtual bool CountsForAlternative() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ParticipantKeeper>("ParticipantKeeper");
        return info;
    }
};

} // namespace Veltor::Common
