#pragma once

// A footprint preview that also shows the previews of the kind's other
// preview-capable configurations, drawn between two layers of cell markers:
// first the cells whose flags meet UnderCellMask, then the parts, then the
// cells whose flags meet OverCellMask (a mask of 0 draws none).
//
//     CompositePreview:
//         PartAlpha: 0.6
//         UnderCellMask: 5
//         OverCellMask: 2

#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"

#include <cstdint>

namespace Veltor::Common {

class CompositePreviewConfig : public FootprintPreviewConfig {
public:
    bool TickParts = true;
    // Below 1 the parts' items are drawn with their alpha times this.
    float PartAlpha = 1.0f;
    int32_t UnderCellMask = 5;
    int32_t OverCellMask = 2;
    // Not 0: the depth offset of every part item.
    int32_t PartZOffset = 0;

    std::unique_ptr<FootprintPreview> CreatePreview(const EntityPreviewValues& values) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
