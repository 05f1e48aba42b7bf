#pragma once

// The developer overlay that shows how the last path request of a selected
// entity was searched; put on the world descriptor.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <string>
#include <vector>

namespace Veltor::Common {

class PathSearchOverlayConfig final : public ComponentConfig {
public:
    std::string FontName = "TinyBold";
    // The lines from the request's targets to its start cell.
    ArgbColor TargetColour{0xFFFF0000};
    // The first to fourth recorded search.
    std::vector<ArgbColor> SearchColours{ArgbColor(0xFF00FF00), ArgbColor(0xFF98FB98), ArgbColor(0xFFFFFF00),
                                         ArgbColor(0xFFFFFFE0)};
    bool ShowCostLabels = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
