#pragma once

// A rule lint check of a whole content package (its manifest, files and
// file lists). The lint run makes every class of the object creator that
// implements it (with no arguments) and runs it once; it keeps no state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor {
class ContentContext;
} // namespace Veltor

namespace Veltor::Common {

class PackageLintCheck {
public:
    // Takes one complete line per call.
    using Report = std::function<void(std::string_view message)>;

    virtual ~PackageLintCheck() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PackageLintCheck>("PackageLintCheck");
        return info;
    }
    // Reports through the two callbacks (errors first, then warnings) and
    // changes nothing it is handed.
    virtual void Run(const Report& onError, const Report& onWarning, const ContentContext& content) = 0;
};

} // namespace Veltor::Common
