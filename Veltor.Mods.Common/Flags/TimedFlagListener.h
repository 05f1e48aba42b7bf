#pragma once

// A component that shows how long its entity's timed grants of one flag
// still run (a bar, a pip). The entity's ExternalFlagGranter of that flag
// tells it every tick while timed grants are out, and (0, 0) once when the
// last one has ended.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class TimedFlagListener {
public:
    virtual ~TimedFlagListener() = default;
    virtual const std::string& FlagName() const = 0;
    virtual void OnTimedFlagProgress(int32_t totalTicks, int32_t remainingTicks) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<TimedFlagListener>("TimedFlagListener");
        return info;
    }

protected:
    TimedFlagListener() = default;
    TimedFlagListener(const TimedFlagListener&) = default;
    TimedFlagListener& operator=(const TimedFlagListener&) = default;
};

} // namespace Veltor::Common
