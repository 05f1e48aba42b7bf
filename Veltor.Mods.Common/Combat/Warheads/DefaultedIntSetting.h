#pragma once

// A world component holding one whole-number value under a type name, that
// warheads and scripts may set; setting -1 puts back the component's own
// configured default.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class DefaultedIntSetting {
public:
    virtual ~DefaultedIntSetting() = default;
    // The type name its configuration gives it.
    virtual const std::string& SettingTypeName() const = 0;
    virtual void Set(int32_t value) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DefaultedIntSetting>("DefaultedIntSetting");
        return info;
    }
};

} // namespace Veltor::Common
