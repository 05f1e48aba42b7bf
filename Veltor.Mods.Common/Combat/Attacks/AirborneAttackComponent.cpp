/*
 * Decides when a flyer may fire and supplies the action that attacks a target. The flying mover's
 * configuration is looked up once, at construction, and then gives both the height limit for
 * firing and the facing tolerance.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

namespace Veltor::Common {

namespace {

// Null both for an entity without a descriptor and for a kind without a flying mover.
const AirMoverConfig* MoverConfigOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    return descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<AirMoverConfig>();
}

} // namespace

// The tracking base gets the same configuration; the pointer kept here has the concrete type, for
// the flying settings.
AirborneAttackComponent::AirborneAttackComponent(SimEntity& entity, const AirborneAttackComponentConfig& config)
    : TrackingAttackComponent(entity, config), config_(&config), moverConfig_(MoverConfigOf(entity)) {}

bool AirborneAttackComponent::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    const GridMap* map = entity.World().Map();
    // Has to stay first, since the checks below use both pointers.
    if (moverConfig_ == nullptr || map == nullptr) return false;
    // The limit itself counts as airborne: with a minimum of 100, a height of 99 is refused and
    // 100 passes.
    if (map->HeightAboveTerrain(entity.CenterPosition()) < moverConfig_->MinAirborneHeight) return false;
    if (!map->Contains(entity.Location())) return false;
    // The qualified name calls the check of AttackComponent itself, past any override in the
    // tracking base.
    if (!AttackComponent::CanAttackNow(entity, target)) return false;
    return IsFacingTarget(entity, target, AttackConfig().AimTolerance);
}

// The flag for allowing movement is ignored, and each call makes a new action.
std::shared_ptr<EntityAction> AirborneAttackComponent::GetAttackAction(SimEntity& entity, AttackSource source,
                                                                       const CommandTarget& target, bool, bool forced,
                                                                       std::optional<ArgbColor> lineColour) {
    return std::make_shared<AttackTargetAction>(entity, static_cast<int32_t>(source), target, forced, lineColour);
}

// Zero when the kind has no flying mover.
TurnAngle AirborneAttackComponent::FacingTolerance() const noexcept {
    return moverConfig_ == nullptr ? TurnAngle(0) : moverConfig_->FacingTolerance;
}

const TypeInfo& AirborneAttackComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AirborneAttackComponent>("AirborneAttackComponent")
                                      .Base<TrackingAttackComponent>()
                                      .Interface<FlyingAttack>();
    return info;
}

} // namespace Veltor::Common
