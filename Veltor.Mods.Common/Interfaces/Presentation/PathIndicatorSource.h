#pragma once

// What a path indicator reads of the component that keeps an entity's
// path (the cells that newly made entities walk to, say): the path as it
// stands, the marker's look and line width, and the marker's palette.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

struct PathIndicatorLook {
    // No image: no marker. Each animation needs its sequence name.
    std::optional<std::string> MarkerImage;
    std::optional<std::string> LoopSequence;
    std::optional<std::string> OnceSequence;
    int32_t LineWidth = 1;
};

class PathIndicatorSource {
public:
    virtual ~PathIndicatorSource() = default;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PathIndicatorSource>("PathIndicatorSource");
        return info;
    }
    // In order.
    virtual std::vector<PackedCell> IndicatedPath() const = 0;
    virtual const PathIndicatorLook& IndicatorLook() const = 0;
    virtual std::string MarkerPalette() const = 0;

protected:
    PathIndicatorSource() = default;
    PathIndicatorSource(const PathIndicatorSource&) = default;
    PathIndicatorSource& operator=(const PathIndicatorSource&) = default;
};

} // namespace Veltor::Common
