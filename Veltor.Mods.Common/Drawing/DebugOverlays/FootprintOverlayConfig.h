#pragma once

// A drawing aid on an entity while the world's debug text overlay is on:
// labels on its footprint cells (the exit cells of its exit points) in its
// owner's colour, grey labels on the other cells it occupies, and lines
// from those cells to the exits' spawn positions (see FootprintOverlay).

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class FootprintOverlayConfig final : public ComponentConfig {
public:
    bool ShowOccupiedCells = true;
    bool ShowFootprintCells = true;
    bool ShowLinks = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
