#pragma once

// Percentages that scale kill experience: what a victim is worth, and what
// a killer gains (100 leaves it unchanged).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class ExperienceValueModifier {
public:
    virtual ~ExperienceValueModifier() = default;
    virtual int32_t ExperienceValuePercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ExperienceValueModifier>("ExperienceValueModifier");
        return info;
    }
};

class ExperienceGainModifier {
public:
    virtual ~ExperienceGainModifier() = default;
    virtual int32_t ExperienceGainPercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ExperienceGainModifier>("ExperienceGainModifier");
        return info;
    }
};

} // namespace Veltor::Common
