#pragma once

// Implemented by the configuration that gives an entity kind its body
// facings: how many facings its sprites have, for the faction drawing them.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class BodyFacingProvider {
public:
    virtual ~BodyFacingProvider() = default;
    virtual int32_t BodyFacingCount(const EntityDescriptor& descriptor, std::string_view faction) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BodyFacingProvider>("BodyFacingProvider");
        return info;
    }
};

} // namespace Veltor::Common
