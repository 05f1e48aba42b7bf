#pragma once

// A component of the world's entity holding the value chosen for one match
// setting, as text.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class MatchOptionValue {
public:
    virtual ~MatchOptionValue() = default;
    virtual const std::string& SelectedValue() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MatchOptionValue>("MatchOptionValue");
        return info;
    }
};

} // namespace Veltor::Common
