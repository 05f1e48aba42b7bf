#pragma once

// A widget that runs an action when clicked.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>

namespace Veltor::Common {

class ClickableControl {
public:
    virtual ~ClickableControl() = default;
    virtual void SetClickAction(std::function<void()> action) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ClickableControl>("ClickableControl");
        return info;
    }
};

} // namespace Veltor::Common
