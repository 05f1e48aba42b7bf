#pragma once

// An entity's area on the screen, for pointer hits and selection and for
// placing decorations (see InteractionBounds). Sizes are in world units:
//
//     InteractionBounds:
//         Bounds: 1024, 1024, 0, -512        # width, height, x and y offset
//         DecorationArea: 1024, 1536
//         Polygon: 0,0, 100,0, 100,50, 0,50  # replaces Bounds for hits
//
// Bounds and DecorationArea hold no entry (automatic: the union of the
// entity's render rectangles), two, or four or more; other counts are
// refused when the rules load.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class InteractionBoundsConfig final : public ComponentConfig, public RuleSetLoadedHook {
public:
    std::vector<int32_t> Bounds;
    // None: Bounds.
    std::optional<std::vector<int32_t>> DecorationArea;
    // No points: none.
    std::vector<Int2Pair> Polygon;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    // ContentError for a Bounds or DecorationArea of one or three entries.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
