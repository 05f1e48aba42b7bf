#pragma once

// A component of the world entity that remembers a place the player may
// want to look at again (where the latest notice happened); the jump key
// centres the view on it.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class RecordedPositionSource {
public:
    virtual ~RecordedPositionSource() = default;
    virtual bool HasRecordedPosition() const = 0;
    virtual Int3Position RecordedPosition() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RecordedPositionSource>("RecordedPositionSource");
        return info;
    }
};

} // namespace Veltor::Common
