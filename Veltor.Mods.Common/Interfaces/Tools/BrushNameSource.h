#pragma once

// A component of the world's entity that offers named brushes to the map
// editor (the named brush palette shows a row for each name, in order).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class BrushNameSource {
public:
    virtual ~BrushNameSource() = default;
    virtual std::vector<std::string> BrushNames() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BrushNameSource>("BrushNameSource");
        return info;
    }
};

} // namespace Veltor::Common
