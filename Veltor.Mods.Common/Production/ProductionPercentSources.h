#pragma once

// Descriptor configurations that change what producing the descriptor costs
// (PricePercentSource) or how long it takes (TimePercentSource), asked with
// the owner's prerequisite registry (null when the owner has none) and the
// type of the queue that produces it. 100 leaves the value unchanged; a
// queue applies every one of them, in the descriptor's order, with
// ApplyPercentModifiers.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class PrerequisiteRegistry;

class PricePercentSource {
public:
    virtual ~PricePercentSource() = default;
    virtual int32_t PricePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PricePercentSource>("PricePercentSource");
        return info;
    }
};

class TimePercentSource {
public:
    virtual ~TimePercentSource() = default;
    virtual int32_t TimePercent(const PrerequisiteRegistry* registry, std::string_view queueType) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TimePercentSource>("TimePercentSource");
        return info;
    }
};

} // namespace Veltor::Common
