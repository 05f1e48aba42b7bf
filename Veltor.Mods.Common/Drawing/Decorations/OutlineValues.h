#pragma once

// Three values an outline configuration hands to the decorations that read
// it; their meaning is theirs.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class OutlineValues {
public:
    virtual ~OutlineValues() = default;
    virtual int32_t OutlineValueA() const = 0;
    virtual int32_t OutlineValueB() const = 0;
    virtual const std::string& OutlineDefault() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OutlineValues>("OutlineValues");
        return info;
    }
};

} // namespace Veltor::Common
