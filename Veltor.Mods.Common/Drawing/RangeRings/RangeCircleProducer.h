#pragma once

// Yields one range circle around an entity while its component is enabled,
// its owner passes the visibility test and it has a range to show: the
// range of one of its ranged components, or the component's own configured
// range, as the source answers.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"

namespace Veltor::Common {

class RangeCircleProducer final : public DrawItemProducer {
public:
    // The source must outlive the walk.
    RangeCircleProducer(const RangeCircleSource& source, RangeCircleStyle style) noexcept
        : source_(&source), style_(style) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<RangeCircleProducer>(*source_, style_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    const RangeCircleSource* source_;
    RangeCircleStyle style_;
};

// The range circles of every listed entity whose owner passes the
// visibility test, in list order.
class NestedRangeCircleProducer final : public DrawItemProducer {
public:
    // The sources must outlive the walk.
    NestedRangeCircleProducer(std::vector<const RangeCircleSource*> sources, RangeCircleStyle style)
        : sources_(std::move(sources)), style_(style) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<NestedRangeCircleProducer>(sources_, style_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    std::vector<const RangeCircleSource*> sources_;
    RangeCircleStyle style_;
    std::size_t next_ = 0;
    std::shared_ptr<DrawItemProducer> inner_;
};

} // namespace Veltor::Common
