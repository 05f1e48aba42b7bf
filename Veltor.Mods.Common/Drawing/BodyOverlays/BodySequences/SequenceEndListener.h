#pragma once

// Told when the sequence that a flagged sequence runner played without its
// flag has ended on the entity's bodies (once for all of them), or at once
// when the run was asked to skip the sequence.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SequenceEndListener {
public:
    virtual ~SequenceEndListener() = default;
    virtual void SequenceEnded(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SequenceEndListener>("SequenceEndListener");
        return info;
    }

protected:
    SequenceEndListener() = default;
    SequenceEndListener(const SequenceEndListener&) = default;
    SequenceEndListener& operator=(const SequenceEndListener&) = default;
};

} // namespace Veltor::Common
