#pragma once

// A check of a map before it is played on a dedicated host: every class of
// the loaded code that implements this interface is made (with no
// arguments) and run over the map once its rules are built. It reports
// problems through the two callbacks; one error makes the map unusable.
// Runs on a background thread: it sees only the map's immutable record and
// rules.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <string_view>

namespace Veltor {

class MapMetadata;
class MapRules;

class MapLintRule {
public:
    using Report = std::function<void(std::string_view message)>;

    virtual ~MapLintRule() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MapLintRule>("MapLintRule");
        return info;
    }
    virtual void Run(const Report& onError, const Report& onWarning, std::string_view mapId, const MapMetadata& map,
                     const MapRules& rules) = 0;
};

} // namespace Veltor
