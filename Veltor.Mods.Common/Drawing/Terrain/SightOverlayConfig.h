#pragma once

// Put on the world descriptor, covers the map with the sight overlay of the
// viewing participant: one sprite layer over the cells never explored, one
// over the cells explored but out of sight now. Every variant is one
// sequence per layer whose frame k shows the edge index EdgeIndexes[k];
// the optional full sequences add one frame for FullEdgeIndex.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class SightOverlayConfig final : public ComponentConfig {
public:
    static constexpr const char* DefaultUnexplored = "shroud";
    static constexpr const char* DefaultOutOfSight = "fog";

    std::string Image = DefaultUnexplored;
    std::vector<std::string> UnexploredSequences{DefaultUnexplored};
    std::vector<std::string> OutOfSightSequences{DefaultOutOfSight};
    std::string UnexploredPalette = DefaultUnexplored;
    std::string OutOfSightPalette = DefaultOutOfSight;
    // The corner combinations of a 4-bit edge index but the full one and
    // the two diagonal pairs, which the usual overlay art leaves out.
    std::vector<int32_t> EdgeIndexes{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};
    std::optional<std::string> UnexploredFullSequence;
    std::optional<std::string> OutOfSightFullSequence;
    bool ExtendedEdges = false;
    int32_t FullEdgeIndex = 15;

    // The overlay of the world, its frames from the world entity's sprite
    // sequences (a world without them builds the overlay without frames:
    // it cannot be shown). The overlay's construction errors pass out.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
