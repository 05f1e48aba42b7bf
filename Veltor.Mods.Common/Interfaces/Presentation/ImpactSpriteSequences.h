#pragma once

// The world component through which warheads reach the sprite sequences of
// the shown world, to build their explosions. A world without one (a
// server, a tool) shows no explosion sprites.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SequenceCache;
}

namespace Veltor::Common {

class ImpactSpriteSequences {
public:
    virtual ~ImpactSpriteSequences() = default;
    // Lives as long as the world.
    virtual const SequenceCache& Sequences() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ImpactSpriteSequences>("ImpactSpriteSequences");
        return info;
    }
};

} // namespace Veltor::Common
