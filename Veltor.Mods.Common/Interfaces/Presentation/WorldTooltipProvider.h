#pragma once

// A component of the world entity whose tooltip the world view shows when
// nothing else under the pointer has one (a map-wide notice, a script's
// hint): whether it wants the tooltip shown now, and its text.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class WorldTooltipProvider {
public:
    virtual ~WorldTooltipProvider() = default;
    // The pointer's world pixel; the viewer is null when the world shows
    // everything.
    virtual bool IsTooltipVisible(Int2Pair worldPixel, const ParticipantObject* viewer) const = 0;
    virtual std::string TooltipText() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<WorldTooltipProvider>("WorldTooltipProvider");
        return info;
    }
};

} // namespace Veltor::Common
