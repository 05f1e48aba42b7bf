#pragma once

// A component that charges up: a count that runs down to 0 out of the
// total its configuration sets. Charge bars read it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class ChargeSource {
public:
    virtual ~ChargeSource() = default;
    virtual int32_t ChargeRemaining() const = 0;
    virtual int32_t ChargeTotal() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ChargeSource>("ChargeSource");
        return info;
    }
};

} // namespace Veltor::Common
