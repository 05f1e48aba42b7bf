#pragma once

// A component that shows a progress bar over its entity: how full (0..1),
// in which colour, with a second value and a flag for the bar's drawer.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual float ProgressFraction() const = 0;
    virtual ArgbColor ProgressColour() const = 0;
    virtual float ProgressSecondValue() const = 0;
    virtual bool ProgressFlag() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProgressDisplay>("ProgressDisplay");
        return info;
    }
};

} // namespace Veltor::Common
