#pragma once

// What the simulation side may do with the world's lighting tint that the
// drawing side keeps: read and set its four factors (the red, green and
// blue ones are multiplied by the ambient one when drawn).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ScreenTintControl {
public:
    enum class Factor { Red, Green, Blue, Ambient };

    virtual ~ScreenTintControl() = default;
    virtual float TintFactor(Factor factor) const = 0;
    virtual void SetTintFactor(Factor factor, float value) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenTintControl>("ScreenTintControl");
        return info;
    }
};

} // namespace Veltor::Common
