#pragma once

// A widget that shows one of several numbered modes (a panel that opens
// in full, mode 5, or folds to its bar, mode 1); the local toggle button
// switches it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class WidgetModeTarget {
public:
    virtual ~WidgetModeTarget() = default;
    virtual void SetWidgetMode(int32_t mode) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WidgetModeTarget>("WidgetModeTarget");
        return info;
    }
};

} // namespace Veltor::Yarv2
