#pragma once

// Implemented by the configurations that give an entity kind the name the
// interface shows for it (a translation key). The editor takes the first
// one that is on with no state flags set; configurations that say they are
// a fallback name are asked only when no other one is.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class DisplayNameSource {
public:
    virtual ~DisplayNameSource() = default;
    virtual const std::string& DisplayNameKey() const = 0;
    virtual bool IsFallbackName() const { return false; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DisplayNameSource>("DisplayNameSource");
        return info;
    }
};

} // namespace Veltor::Common
