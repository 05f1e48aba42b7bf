/*
 * Turns a source's current state into at most one sweep circle, sized by its longest armament
 * range.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/SweepCircleProducer.h"

#include "Veltor.Mods.Common/DrawItems/SweepCircleItem.h"

#include <algorithm>

namespace Veltor::Common {

RenderablePtr SweepCircleProducer::Produce(int32_t step) {
    if (step > 0 || style_.Layer != layer_ || !source_->OwnerVisible()) return nullptr;
    int32_t radius = 0;
    // Starting from 0 covers an empty list: ranges 4096 and 6144 give 6144, while no ranges leave
    // 0 and draw nothing.
    for (int32_t range : source_->ArmamentRanges()) radius = std::max(radius, range);
    if (radius == 0) return nullptr;
    return std::make_shared<SweepCircleItem>(source_->Centre(), radius, style_.LineCount, style_.Turn, source_->Angle(),
                                             style_.Colour, style_.Width, style_.ContrastColour, style_.ContrastWidth,
                                             0);
}

} // namespace Veltor::Common
