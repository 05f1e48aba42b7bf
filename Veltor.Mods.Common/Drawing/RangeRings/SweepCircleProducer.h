#pragma once

// Yields one sweep circle around an entity (a radar's turning fan) while
// the configured layer is the one the walk was made for and the owner
// passes the visibility test. Its radius is the longest range of the
// entity's armaments; without one nothing is yielded.

#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <vector>

namespace Veltor::Common {

struct SweepCircleStyle {
    int32_t Layer = 0;
    int32_t LineCount = 8;
    // The owner's turn per tick; 513 or more turns the negative way.
    int32_t Turn = 0;
    ArgbColor Colour{0x80FFFFFFu};
    float Width = 1.0f;
    ArgbColor ContrastColour{0x60000000u};
    float ContrastWidth = 3.0f;
};

class SweepCircleSource {
public:
    virtual ~SweepCircleSource() = default;
    virtual bool OwnerVisible() const = 0;
    virtual Int3Position Centre() const = 0;
    virtual TurnAngle Angle() const = 0;
    virtual std::vector<int32_t> ArmamentRanges() const = 0;

protected:
    SweepCircleSource() = default;
    SweepCircleSource(const SweepCircleSource&) = default;
    SweepCircleSource& operator=(const SweepCircleSource&) = default;
};

class SweepCircleProducer final : public DrawItemProducer {
public:
    // The source must outlive the walk.
    SweepCircleProducer(const SweepCircleSource& source, SweepCircleStyle style, int32_t layer) noexcept
        : source_(&source), style_(style), layer_(layer) {}

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override {
        return std::make_shared<SweepCircleProducer>(*source_, style_, layer_);
    }
    RenderablePtr Produce(int32_t step) override;

private:
    const SweepCircleSource* source_;
    SweepCircleStyle style_;
    int32_t layer_;
};

} // namespace Veltor::Common
