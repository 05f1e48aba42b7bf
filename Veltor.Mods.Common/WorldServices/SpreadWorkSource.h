#pragma once

// A component that queues work on the world's work spreader: the spreader
// introduces itself to every one in the world when the world has loaded.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class WorkSpreader;

class SpreadWorkSource {
public:
    virtual ~SpreadWorkSource() = default;
    virtual void AttachSpreader(WorkSpreader& spreader) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpreadWorkSource>("SpreadWorkSource");
        return info;
    }

protected:
    SpreadWorkSource() = default;
    SpreadWorkSource(const SpreadWorkSource&) = default;
    SpreadWorkSource& operator=(const SpreadWorkSource&) = default;
};

} // namespace Veltor::Common
