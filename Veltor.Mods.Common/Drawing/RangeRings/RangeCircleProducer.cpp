/*
 * Both walks hand out one circle per call and end with a null item. The single walk gives at most
 * one circle, while the nested one runs a fresh single walk for each listed source in turn.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleProducer.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

namespace Veltor::Common {

RenderablePtr RangeCircleProducer::Produce(int32_t step) {
    if (step > 0 || !source_->Enabled() || !source_->OwnerVisible()) return nullptr;
    std::optional<int32_t> range = source_->Range();
    if (!range) return nullptr;
    return std::make_shared<RangeCircleItem>(source_->Centre(), *range, 0, style_.Colour, style_.Width,
                                             style_.ContrastColour, style_.ContrastWidth);
}

RenderablePtr NestedRangeCircleProducer::Produce(int32_t) {
    for (;;) {
        if (inner_ != nullptr) {
            if (inner_->MoveNext()) return inner_->Current();
            inner_->Dispose();
            inner_.reset();
        }
        if (next_ >= sources_.size()) return nullptr;
        const RangeCircleSource* source = sources_[next_++];
        if (source == nullptr) throw NullReferenceError("A nested range circle has no entity to draw around.");
        // A source that is disabled or has no range passes this test, but its inner walk ends at
        // once and the loop goes on to the next source.
        if (!source->OwnerVisible()) continue;
        inner_ = std::make_shared<RangeCircleProducer>(*source, style_)->GetEnumerator();
    }
}

} // namespace Veltor::Common
