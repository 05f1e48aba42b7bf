/*
 * Walks a lazily made item sequence by step number: step 0 starts it over, and any other step
 * moves on by one until the end.
 */
#include "Veltor.Mods.Tesk/Drawing/GeneratedItemProducer.h"

#include "Veltor.Game/Support/Errors.h"

#include <utility>

namespace Veltor::Tesk {

GeneratedItemProducer::GeneratedItemProducer(Source source) : source_(std::move(source)) {
    if (!source_) throw ArgumentNullError("source", "A draw item producer needs a source of items.");
}

std::shared_ptr<Common::DrawItemProducer> GeneratedItemProducer::Fresh() const {
    return std::make_shared<GeneratedItemProducer>(source_);
}

void GeneratedItemProducer::ReleaseInner() noexcept {
    // The iterator goes first, as it refers into the generator.
    at_.reset();
    items_.reset();
}

RenderablePtr GeneratedItemProducer::Produce(int32_t step) {
    if (step == 0) {
        ReleaseInner();
        items_.emplace(source_());
        at_.emplace(items_->begin());
    } else if (at_.has_value()) {
        ++*at_;
    }
    // After the end both are empty, so further steps return null until step 0.
    if (!at_.has_value() || *at_ == items_->end()) {
        ReleaseInner();
        return nullptr;
    }
    return **at_;
}

} // namespace Veltor::Tesk
