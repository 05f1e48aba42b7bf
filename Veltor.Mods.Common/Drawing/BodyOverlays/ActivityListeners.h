#pragma once

// The two activity notifications that body triggers and overlays follow:
// another component of the entity reports activity of two kinds together
// with a second object. Bit 1 of the kind value stands for the first kind,
// bit 0 for the second.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FirstActivityListener {
public:
    virtual ~FirstActivityListener() = default;
    virtual void NotifyFirst(SimEntity& entity, SimEntity* other, int32_t kindBits) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FirstActivityListener>("FirstActivityListener");
        return info;
    }
};

class SecondActivityListener {
public:
    virtual ~SecondActivityListener() = default;
    virtual void NotifySecond(SimEntity& entity, SimEntity* other, int32_t kindBits) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SecondActivityListener>("SecondActivityListener");
        return info;
    }
};

} // namespace Veltor::Common
