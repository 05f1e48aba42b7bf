#pragma once

// A rule lint check of one loaded map (its own definitions, cells and
// placed entities). The lint run makes every class of the object creator
// that implements it (with no arguments) and runs it once per map; it keeps
// no state.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor {
class ContentContext;
class GridMap;
} // namespace Veltor

namespace Veltor::Common {

class MapLintCheck {
public:
    // Takes one complete line per call.
    using Report = std::function<void(std::string_view message)>;

    virtual ~MapLintCheck() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MapLintCheck>("MapLintCheck");
        return info;
    }
    // Reports through the two callbacks (errors first, then warnings) and
    // changes nothing it is handed.
    virtual void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
                     const GridMap& map) = 0;
};

} // namespace Veltor::Common
