/*
 * Computes a vertical drawing offset once a tick and adds it to the entity's renderables. The
 * constructor turns the checked settings into an angle step and a sink step; Tick uses them to
 * move offset_, and ModifyRenderables only reads the result. While enabled, the offset chases a
 * target that swings with a cosine of tickCount_; while disabled, it sinks until it is negative.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/HoverOffset.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

void HoverOffsetConfig::Validate() const {
    if (BobAmplitude >= 0) throw ContentError("A hover offset's BobAmplitude must be negative.");
    // Both the angle step and the phase calculation divide by a multiple of it, so 0 must not get
    // through.
    if (QuarterCycleTicks < 1) throw ContentError("A hover offset's QuarterCycleTicks must be at least 1.");
    if (FallTicks <= 0) throw ContentError("A hover offset's FallTicks must be positive.");
    if (RiseTicks <= 0) throw ContentError("A hover offset's RiseTicks must be positive.");
    // Tick climbs by HoverHeight / RiseTicks in whole numbers; a smaller height would make that 0
    // and the picture would never rise.
    if (HoverHeight < RiseTicks) throw ContentError("A hover offset's HoverHeight must be at least its RiseTicks.");
}

void HoverOffsetConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    Validate();
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> HoverOffsetConfig::Create(EntityInitContext&) const {
    return std::make_unique<HoverOffset>(*this);
}

const TypeInfo& HoverOffsetConfig::StaticType() {
    using C = HoverOffsetConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("HoverOffsetConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("BobAmplitude", &C::BobAmplitude)
                                      .Field("MinimumAltitude", &C::MinimumAltitude)
                                      .Field("QuarterCycleTicks", &C::QuarterCycleTicks)
                                      .Field("FallTicks", &C::FallTicks)
                                      .Field("RiseTicks", &C::RiseTicks)
                                      .Field("HoverHeight", &C::HoverHeight)
                                      .Creatable();
    return info;
}

// The divisions are those of a checked configuration; one made in code
// without the rules check still gets its ContentError rather than a trap.
HoverOffset::HoverOffset(const HoverOffsetConfig& config) : ConditionalComponentOf(&config) {
    config.Validate();
    // The default of 6 ticks gives a step of 42, so the 24 phases of a cycle run from angle 0 to
    // 966.
    angleStep_ = 256 / config.QuarterCycleTicks;
    // The lower bound of the clamp keeps the step at 1 or more, which matters because Tick divides
    // by it. With the defaults, 43 - 43 = 0 is raised to 10, and 10 / 10 gives 1.
    sinkStep_ =
        std::clamp(config.HoverHeight + config.BobAmplitude, config.FallTicks, std::numeric_limits<int32_t>::max()) /
        config.FallTicks;
}

void HoverOffset::Tick(SimEntity& entity) {
    const HoverOffsetConfig& config = Config();
    if (IsDisabled()) {
        if (offset_.Z < 0) return;
        // Drops to the next lower multiple of the step: with a step of 5, an offset of 12 goes to
        // 5, 0 and then -5, where the test above stops it. tickCount_ stands still meanwhile, so
        // the swing resumes at the phase it left.
        offset_ = Int3Offset(0, 0, (offset_.Z / sinkStep_ - 1) * sinkStep_);
        return;
    }
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError("A hovering entity's world has no map.");
    const int32_t height = map->HeightAboveTerrain(entity.CenterPosition());
    // Stays 0 below the minimum altitude, which makes the target plain HoverHeight.
    int32_t cosine = 0;
    if (height >= config.MinimumAltitude.Length) {
        const int32_t phase = tickCount_ % (4 * config.QuarterCycleTicks);
        cosine = TurnAngle(angleStep_ * phase).Cos();
    }
    // With the defaults, a cosine of 1024 gives 0, a cosine of 0 gives 43 and one of -1024 gives
    // 86.
    const int32_t target = config.HoverHeight + config.BobAmplitude * cosine / 1024;
    // The default climb is 43 / 20 = 2 a tick, and the min stops it at the target: 42 goes to 43,
    // not 44.
    const int32_t z =
        offset_.Z >= target ? target : std::min(offset_.Z + config.HoverHeight / config.RiseTicks, target);
    offset_ = Int3Offset(0, 0, z);
    tickCount_ += 1;
}

RenderableList HoverOffset::ModifyRenderables(const SimEntity&, const WorldDrawView&,
                                              RenderableList renderables) const {
    // There is no test for a disabled component, because the sinking done by Tick has to be seen.
    for (RenderablePtr& renderable : renderables) renderable = renderable->OffsetBy(offset_);
    return renderables;
}

const TypeInfo& HoverOffset::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HoverOffset>("HoverOffset")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<RenderModifier>();
    return info;
}

} // namespace Veltor::Common
