#pragma once

// A component of a host that takes unloaded resources.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ResourceAcceptor {
public:
    virtual ~ResourceAcceptor() = default;
    // The amount taken, 0..amount.
    virtual int32_t Accept(SimEntity& hostEntity, const std::string& type, int32_t amount) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceAcceptor>("ResourceAcceptor");
        return info;
    }
};

} // namespace Veltor::Common
