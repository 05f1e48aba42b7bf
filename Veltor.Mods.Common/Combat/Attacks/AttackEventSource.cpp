/*
 * Fires an entity's weapons at a position set from outside and raises events when that position
 * comes into range or leaves it. SetTargetPosition only stores the position; Tick puts it on the
 * terrain, fires each weapon that reaches it and compares the new range state with the previous
 * tick's. Because the events follow that comparison, each change is raised once, not on every tick
 * in range.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackEventSource.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Every event starts with this one handler, so a raise never walks an empty
// list.
const AttackEventSource::EntityEvent::Handler& IgnoreEntity() {
    static const AttackEventSource::EntityEvent::Handler handler = [](SimEntity&) {};
    return handler;
}

} // namespace

AttackEventSource::AttackEventSource(SimEntity& entity, const AttackEventSourceConfig& config)
    : AttackComponent(entity, config), config_(&config) {
    notified_.Add(IgnoreEntity());
    rangeReached_.Add(IgnoreEntity());
    rangeLeft_.Add(IgnoreEntity());
    removed_.Add(IgnoreEntity());
}

void AttackEventSource::SetTargetPosition(Int3Position position) {
    // Neither inRange_ nor facingTarget_ is reset here, so a new position set while in range
    // raises nothing if the next tick is still in range.
    targetPosition_ = CommandTarget::Position(position);
}

std::shared_ptr<EntityAction> AttackEventSource::GetAttackAction(SimEntity& entity, AttackSource, const CommandTarget&,
                                                                 bool, bool, std::optional<ArgbColor>) {
    throw NotSupportedError(
        fmt::format("The attack event source of {} fires at its target position and has no attack action.",
                    entity.DescriptorName()));
}

void AttackEventSource::Tick(SimEntity& entity) {
    const bool wasInRange = inRange_;
    // Cleared first, so an entity out of the world or without a target position counts as out of
    // range, and RangeLeft follows below if it was in range.
    inRange_ = false;
    const GridMap* map = entity.World().Map();
    // Until a position is set there is nothing to aim at.
    if (entity.InWorld() && map != nullptr && targetPosition_.Kind() != TargetKind::None) {
        const Int3Position centre = targetPosition_.CenterPosition();
        const int32_t height = map->HeightAboveTerrain(centre);
        // Subtracting the height above terrain puts the point on the ground: one 300 above it is
        // lowered by 300.
        targetPosition_ = CommandTarget::Position(centre - Int3Offset(0, 0, height));
        const bool wasFacing = facingTarget_;
        facingTarget_ = IsFacingTarget(entity, targetPosition_, config_->AimTolerance);
        const std::span<WeaponMount* const> weapons = Weapons();
        for (WeaponMount* mount : weapons) {
            // Range is tested per weapon, so one that falls short does not stop the others, and
            // one that reaches is enough for inRange_.
            if (!targetPosition_.IsInRange(entity.CenterPosition(), mount->MaximumRange())) continue;
            inRange_ = true;
            mount->TryFire(entity, Facing(), targetPosition_);
        }
        // Facing on one tick and not on the next gives true; the tick after that, wasFacing is
        // false, so it drops back and RangeLeft is raised.
        if (weapons.empty()) inRange_ = wasFacing && !wasInRange && !facingTarget_;
    }
    if (inRange_ && !wasInRange) rangeReached_.Raise(entity);
    if (!inRange_ && wasInRange) rangeLeft_.Raise(entity);
}

const TypeInfo& AttackEventSource::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackEventSource>("AttackEventSource")
                                      .Base<AttackComponent>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
