#pragma once

// Implemented by the configurations whose unique names a ClaimedNamesConfig
// may claim: the rules load refuses a claim of a name no such definition of
// the rules carries.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ClaimableDefinition {
public:
    virtual ~ClaimableDefinition() = default;
    virtual const std::string& ClaimableName() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ClaimableDefinition>("ClaimableDefinition");
        return info;
    }

protected:
    ClaimableDefinition() = default;
    ClaimableDefinition(const ClaimableDefinition&) = default;
    ClaimableDefinition& operator=(const ClaimableDefinition&) = default;
};

} // namespace Veltor::Common
