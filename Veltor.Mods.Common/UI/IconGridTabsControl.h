#pragma once

// The tabs above the production palette, one per queue: the widget that
// implements it selects the tab of a queue, points its grid at the queue,
// picks the grid's entry and rebuilds the icons.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

class ProductionQueue;

class IconGridTabsControl {
public:
    virtual ~IconGridTabsControl() = default;
    virtual void SetSource(ProductionQueue& queue) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IconGridTabsControl>("IconGridTabsControl");
        return info;
    }
};

} // namespace Veltor::Common
