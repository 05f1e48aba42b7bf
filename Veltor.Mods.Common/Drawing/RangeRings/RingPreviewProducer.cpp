/*
 * Walks the preview circles as a small state machine, with the placed circle either before or
 * after those of the existing entities. With two visible entities A and B, the order is placed, A,
 * B or A, B, placed.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RingPreviewProducer.h"

#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"

namespace Veltor::Common {

RenderablePtr RingPreviewProducer::PlacedItem() const {
    return std::make_shared<RangeCircleItem>(placed_->Centre, placed_->Radius, 0, style_.Colour, style_.Width,
                                             style_.ContrastColour, style_.ContrastWidth);
}

void RingPreviewProducer::ReleaseInner() noexcept {
    if (inner_ != nullptr) inner_->Dispose();
    inner_.reset();
}

RenderablePtr RingPreviewProducer::Produce(int32_t) {
    if (phase_ == 0) {
        phase_ = 1;
        // Created even when the placed circle goes first, because the next call enters phase 1 and
        // uses the inner walk unchecked.
        inner_ = std::make_shared<NestedRangeCircleProducer>(existing_, style_)->GetEnumerator();
        if (placedFirst_ && placed_) return PlacedItem();
    }
    if (phase_ == 1) {
        if (inner_->MoveNext()) return inner_->Current();
        ReleaseInner();
        phase_ = 2;
        if (!placedFirst_ && placed_) return PlacedItem();
    }
    return nullptr;
}

} // namespace Veltor::Common
