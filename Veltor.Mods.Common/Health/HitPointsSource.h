#pragma once

// The hit points of an entity's health component and their maximum, for
// rules that scale with the entity's condition.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class HitPointsSource {
public:
    virtual ~HitPointsSource() = default;
    virtual int32_t HitPoints() const = 0;
    virtual int32_t MaxHitPoints() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitPointsSource>("HitPointsSource");
        return info;
    }
};

} // namespace Veltor::Common
