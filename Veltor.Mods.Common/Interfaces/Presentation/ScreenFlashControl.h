#pragma once

// What the simulation side may do with a screen flash of the world entity
// that the drawing side keeps: start it by its key.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

class ScreenFlashControl {
public:
    virtual ~ScreenFlashControl() = default;
    virtual std::string_view FlashKey() const = 0;
    // -1 for the configured duration.
    virtual void Start(int32_t ticks) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScreenFlashControl>("ScreenFlashControl");
        return info;
    }
};

} // namespace Veltor::Common
