#pragma once

// A component that reveals hidden entities within some distance of its
// entity. The attack action approaches a remembered (frozen) target to that
// distance, so that the target shows itself before it is attacked.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class RevealRangeSource {
public:
    virtual ~RevealRangeSource() = default;
    // A paused source reveals nothing for now.
    virtual bool IsRevealPaused() const = 0;
    virtual WorldLength RevealRange() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RevealRangeSource>("RevealRangeSource");
        return info;
    }
};

} // namespace Veltor::Common
