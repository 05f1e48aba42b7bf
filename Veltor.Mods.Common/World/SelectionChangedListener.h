#pragma once

// A component of the world entity told after every change of the local
// player's selection.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class SelectionChangedListener {
public:
    virtual ~SelectionChangedListener() = default;
    virtual void OnSelectionChanged() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SelectionChangedListener>("SelectionChangedListener");
        return info;
    }
};

} // namespace Veltor::Common
