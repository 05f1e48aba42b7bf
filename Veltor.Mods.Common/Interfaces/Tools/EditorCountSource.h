#pragma once

// A component of the map editor world's own entity with a number the
// editor's status bar shows; what it counts is the component's own.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class EditorCountSource {
public:
    virtual ~EditorCountSource() = default;
    virtual int32_t EditorCount() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EditorCountSource>("EditorCountSource");
        return info;
    }
};

} // namespace Veltor::Common
