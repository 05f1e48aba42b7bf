#pragma once

// A component that takes a progress pushed by another component of its
// entity: the pusher finds the receivers whose key it knows and hands them
// (total, current) as the work goes on.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ProgressReceiver {
public:
    virtual ~ProgressReceiver() = default;
    virtual const std::string& ProgressKey() const = 0;
    virtual void SetProgress(int32_t total, int32_t current) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProgressReceiver>("ProgressReceiver");
        return info;
    }
};

} // namespace Veltor::Common
