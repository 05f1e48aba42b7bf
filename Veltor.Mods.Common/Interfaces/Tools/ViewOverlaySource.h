#pragma once

// A world-entity component whose state the developer view overlay can
// follow. The overlay's selector lists every such component of the world
// entity by the name of its configuration.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ViewOverlaySource {
public:
    virtual ~ViewOverlaySource() = default;
    virtual std::string OverlaySourceName() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ViewOverlaySource>("ViewOverlaySource");
        return info;
    }
};

} // namespace Veltor::Common
