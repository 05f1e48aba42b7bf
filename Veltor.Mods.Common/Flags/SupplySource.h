#pragma once

// What a participant's entity reports of its supply: how much it makes and
// how much its entities need. The supply component implements it and tells
// the flags that read it of every change (SupplyStateFlag::OnSupplyChanged).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class SupplySource {
public:
    virtual ~SupplySource() = default;
    virtual int32_t Supply() const = 0;
    virtual int32_t Demand() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SupplySource>("SupplySource");
        return info;
    }
};

} // namespace Veltor::Common
