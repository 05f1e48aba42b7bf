#pragma once

// A configuration that raises state flags of names of its own choosing
// (per passenger type, per carrier type) tells the rule checks which names
// those are, so that a check of flag expressions can tell a name that some
// rule may grant from a misspelt one.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class GrantedFlagNameSource {
public:
    virtual ~GrantedFlagNameSource() = default;
    virtual std::vector<std::string> GrantedFlagNames() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<GrantedFlagNameSource>("GrantedFlagNameSource");
        return info;
    }
};

} // namespace Veltor::Common
