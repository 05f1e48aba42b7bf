#pragma once

// Makes an airborne entity float: a vertical offset of its picture that
// swings around HoverHeight while the entity is at least MinimumAltitude
// above the terrain, climbs toward its target by HoverHeight / RiseTicks a
// tick, follows a falling target at once, and while the component is
// disabled sinks one SinkStep a tick until it has gone below zero. Only the
// drawing moves: the entity's position and its screen bounds stay.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/RenderComponents.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/HoverOffsetConfig.h"

#include <cstdint>

namespace Veltor::Common {

class HoverOffset final : public ConditionalComponentOf<HoverOffsetConfig>,
                          public TickingComponent,
                          public RenderModifier {
public:
    explicit HoverOffset(const HoverOffsetConfig& config);

    int32_t AngleStep() const noexcept { return angleStep_; }
    int32_t SinkStep() const noexcept { return sinkStep_; }
    int32_t TickCount() const noexcept { return tickCount_; }
    Int3Offset Offset() const noexcept { return offset_; }
    void SetOffset(Int3Offset offset) noexcept { offset_ = offset; }

    void Tick(SimEntity& entity) override;

    // Every renderable shifted by the offset.
    RenderableList ModifyRenderables(const SimEntity& entity, const WorldDrawView& view,
                                     RenderableList renderables) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t angleStep_;
    int32_t sinkStep_;
    int32_t tickCount_ = 0;
    Int3Offset offset_;
};

} // namespace Veltor::Common
