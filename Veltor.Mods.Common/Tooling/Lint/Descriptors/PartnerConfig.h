#pragma once

// A partner of a descriptor's PartnerLeadConfig.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class PartnerConfig {
public:
    virtual ~PartnerConfig() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PartnerConfig>("PartnerConfig");
        return info;
    }
};

} // namespace Veltor::Common
