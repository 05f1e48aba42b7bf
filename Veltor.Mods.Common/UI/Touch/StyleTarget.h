#pragma once

// A control that takes on an interface style by name (the button strip
// styles its neighbouring view control along with its own buttons).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class StyleTarget {
public:
    virtual ~StyleTarget() = default;
    virtual void ApplyStyleName(std::string_view style) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StyleTarget>("StyleTarget");
        return info;
    }
};

} // namespace Veltor::Common
