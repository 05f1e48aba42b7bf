/*
 * Drives the wandering from the idle tick: a countdown runs to zero, then a target cell is drawn,
 * the step is taken and a new countdown is drawn. Without a mover none of this happens, and
 * enabling the component starts a fresh countdown.
 */
#include "Veltor.Mods.Common/Components/DelayedRegistration.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
#include "Veltor.Mods.Common/Movement/GroundMoverConfig.h"

#include <algorithm>

namespace Veltor::Common {

DelayedRegistration::DelayedRegistration(const DelayedRegistrationConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

void DelayedRegistration::OnCreated(SimEntity& entity) {
    // Looked up before the base call, so it is already set for whatever that call leads to.
    mover_ = GroundMover::Of(entity);
    ConditionalComponent::OnCreated(entity);
}

void DelayedRegistration::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    DrawWanderDelay(entity);
}

void DelayedRegistration::DrawWanderDelay(SimEntity& entity) {
    wanderDelay_ = entity.World().SharedRandom().Next(config_->MinWanderDelay, config_->MaxWanderDelay);
}

void DelayedRegistration::IdleTick(SimEntity& entity) {
    if (IsDisabled() || mover_ == nullptr) return;
    // A delay of 2 uses two idle ticks to reach 0, and the third one takes the step.
    if (wanderDelay_ > 0) {
        --wanderDelay_;
        return;
    }
    const GridMap* map = entity.World().Map();
    // The delay stays at 0 here, so the next idle tick tries again.
    if (map == nullptr) return;
    MtRandom& random = entity.World().SharedRandom();
    // No map is a thousand cells across; the bound keeps the sums below in range.
    const int32_t radius = std::clamp(config_->WanderRadiusCells, 0, 1024);
    // The upper bound is exclusive, hence the + 1: a radius of 4 draws -4 to 4 on each axis, a
    // square that includes the entity's own cell.
    const int32_t dx = random.Next(-radius, radius + 1);
    const int32_t dy = random.Next(-radius, radius + 1);
    const PackedCell here = entity.Location();
    WanderTo(entity, map->ClampCell(PackedCell(here.X() + dx, here.Y() + dy, here.Layer())));
    DrawWanderDelay(entity);
}

void DelayedRegistration::WanderTo(SimEntity& entity, PackedCell cell) {
    // Needs a mover; IdleTick has ruled out null before it calls this.
    entity.AppendAction(mover_->MoveTo(cell, 0, nullptr, false, mover_->Config().TargetLineColour));
}

const TypeInfo& DelayedRegistration::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedRegistration>("DelayedRegistration")
                                      .Base<ConditionalComponent>()
                                      .Interface<IdleTickListener>();
    return info;
}

} // namespace Veltor::Common
