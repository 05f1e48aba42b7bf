/*
 * Walks a small state machine that hands out one text per call. A phase with nothing to draw falls
 * through to the next within the same call, so a null result means the walk is over, not that one
 * text was skipped.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/EntityLabelProducer.h"

#include "Veltor.Mods.Common/DrawItems/WorldTextItem.h"

#include <fmt/format.h>

namespace Veltor::Common {

RenderablePtr EntityLabelProducer::Text(Int3Position at, std::string text) const {
    return std::make_shared<WorldTextItem>(font_, *colours_, at, 0, colour_, std::move(text));
}

RenderablePtr EntityLabelProducer::Produce(int32_t) {
    if (phase_ == 0) {
        // Set to done before the source is asked, so a hidden label ends the walk: later calls
        // match no phase and return null.
        phase_ = 3;
        if (!source_->LabelShown()) return nullptr;
        phase_ = 1;
        colour_ = source_->OwnerColour();
        return Text(source_->Centre() - source_->LabelOffset(), source_->LabelText());
    }
    if (phase_ == 1) {
        phase_ = 2;
        if (std::optional<std::string> action = source_->UnfinishedActionName())
            return Text(source_->Centre(), std::move(*action));
    }
    if (phase_ == 2) {
        phase_ = 3;
        if (source_->OwnerSeesDetails()) {
            if (auto entry = source_->DetailEntry())
                return Text(source_->Centre() + source_->LabelOffset(),
                            fmt::format("{} {}", entry->first, entry->second));
        }
    }
    return nullptr;
}

} // namespace Veltor::Common
