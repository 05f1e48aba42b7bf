#pragma once

// A configuration that leads partners: its descriptor must also carry at
// least one PartnerConfig.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class PartnerLeadConfig {
public:
    virtual ~PartnerLeadConfig() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PartnerLeadConfig>("PartnerLeadConfig");
        return info;
    }
};

} // namespace Veltor::Common
