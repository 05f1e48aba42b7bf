#pragma once

// A widget with an action of its own that code other than the pointer may
// run, as a click would (the world's start button, say).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class ClickActionWidget {
public:
    virtual ~ClickActionWidget() = default;
    virtual void RunClickAction() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ClickActionWidget>("ClickActionWidget");
        return info;
    }
};

} // namespace Veltor::Common
