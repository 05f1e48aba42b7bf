#pragma once

// Where an entering entity has to stand to get into the target (a door, a
// ramp): a component of the target. A target without one is entered at its
// centre.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EntryPositionSource {
public:
    virtual ~EntryPositionSource() = default;
    // None: the target has no way in for this entity now.
    virtual std::optional<Int3Position> EntryPosition(const SimEntity& target, const SimEntity& entering) const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntryPositionSource>("EntryPositionSource");
        return info;
    }
};

} // namespace Veltor::Common
