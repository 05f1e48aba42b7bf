#pragma once

// What resource intake asks and tells: the percentages that scale the value
// of what a structure takes in, and the components (of any entity of the
// same owner) that follow the resources a structure accepted.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ResourceValueModifierSource {
public:
    virtual ~ResourceValueModifierSource() = default;
    virtual int32_t ResourceValuePercent() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ResourceValueModifierSource>("ResourceValueModifierSource");
        return info;
    }
};

class ResourcesAcceptedListener {
public:
    virtual ~ResourcesAcceptedListener() = default;
    virtual void ResourcesAccepted(SimEntity& listener, SimEntity& structure, const std::string& kind, int32_t amount,
                                   int32_t value) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<ResourcesAcceptedListener>("ResourcesAcceptedListener");
        return info;
    }
};

} // namespace Veltor::Common
