#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

// A section of a content's manifest that can hold its loading back: the
// load screen asks it before loading goes on.
class PreloadCheck {
public:
    virtual ~PreloadCheck() = default;
    // True while the content must not load yet.
    virtual bool HoldsLoadingBack() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PreloadCheck>("PreloadCheck");
        return info;
    }
};

} // namespace Veltor
