#pragma once

// The range circles shown while a new entity is placed: one circle at the
// place it would go and, before or after it, the circles of the listed
// existing entities (those whose owner the viewer may see, in list order).

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor::Common {

class RingPreviewProducer final : public DrawItemProducer {
public:
    struct PlacedCircle {
        Int3Position Centre;
        int32_t Radius = 0;
    };

    // The sources must outlive the walk. Without a placed circle only the
    // listed entities' circles are given.
    RingPreviewProducer(std::optional<PlacedCircle> placed, bool placedFirst,
                        std::vector<const RangeCircleSource*> existing, RangeCircleStyle style)
        : placed_(placed), placedFirst_(placedFirst), existing_(std::move(existing)), style_(style) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<RingPreviewProducer>(placed_, placedFirst_, existing_, style_);
    }
    void ReleaseInner() noexcept override;
    RenderablePtr Produce(int32_t step) override;

private:
    RenderablePtr PlacedItem() const;

    std::optional<PlacedCircle> placed_;
    bool placedFirst_;
    std::vector<const RangeCircleSource*> existing_;
    RangeCircleStyle style_;
    // 0 before the first circle, 1 while the listed entities' circles run,
    // 2 once they are done.
    int32_t phase_ = 0;
    std::shared_ptr<DrawItemProducer> inner_;
};

} // namespace Veltor::Common
