#pragma once

// A production queue's configuration as the palettes and panels see it
// from a descriptor: the queue type, whether the palette groups its entries
// under their own tab, and the order of the queue among the others.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class QueueTypeConfig {
public:
    virtual ~QueueTypeConfig() = default;
    virtual const std::string& QueueType() const = 0;
    virtual bool GroupedInPalette() const = 0;
    virtual int32_t DisplayOrder() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<QueueTypeConfig>("QueueTypeConfig");
        return info;
    }
};

} // namespace Veltor::Common
