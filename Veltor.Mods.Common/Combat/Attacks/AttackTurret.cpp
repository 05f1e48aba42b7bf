/*
 * Fires at the target a flyer's attack action hands over, tick after tick, until that target is
 * released. GetAttackAction makes the action that moves the flyer; HoldTarget and ReleaseTarget
 * change the held target that Tick reads. The settings class creates the component, which keeps a
 * pointer to those settings, so they must outlive it. It also checks the flyer's turn speed when
 * the rules load.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackTurret.h"

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

// The action takes its source as a plain integer and has its own constant for this one value. The
// build stops here if the two ever differ.
static_assert(AttackTargetAction::OnTheWaySource == static_cast<int32_t>(AttackSource::OnTheWay));

AttackTurret::AttackTurret(SimEntity& entity, const AttackTurretConfig& config)
    : AttackComponent(entity, config), config_(&config) {}

// Replaces target and force flag together and drops the pending target, so an older waiting target
// cannot displace the one just handed over.
void AttackTurret::HoldTarget(CommandTarget target, bool forced) {
    heldTarget_ = std::move(target);
    heldForced_ = forced;
    pendingTarget_.reset();
}

void AttackTurret::ReleaseTarget() {
    heldTarget_ = CommandTarget::None;
    heldForced_ = false;
    pendingTarget_.reset();
}

// The unnamed argument, whether moving is allowed, is ignored: the action is the same for either
// value.
std::shared_ptr<EntityAction> AttackTurret::GetAttackAction(SimEntity& entity, AttackSource source,
                                                            const CommandTarget& target, bool, bool forced,
                                                            std::optional<ArgbColor> lineColour) {
    return std::make_shared<AttackTargetAction>(entity, static_cast<int32_t>(source), target, forced, lineColour);
}

void AttackTurret::Tick(SimEntity& entity) {
    // Read once, before the base tick, and used for both the attacking flag and the firing. The
    // flag is already up to date when the base tick runs.
    const bool holding = heldTarget_.Kind() != TargetKind::None;
    SetIsAttacking(holding);
    AttackComponent::Tick(entity);
    if (holding) FireWeapons(entity, heldTarget_);
}

const TypeInfo& AttackTurret::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<AttackTurret>("AttackTurret").Base<AttackComponent>().Interface<FlyingAttack>();
    return info;
}

void AttackTurretConfig::CheckStrafeTurnSpeed(int32_t attackStyle, const EntityDescriptor* descriptor,
                                              std::string_view kind) {
    // Only strafing needs the turn speed. Other styles pass unchecked, and so does a missing
    // descriptor, which leaves no mover settings to look up.
    if (attackStyle != StrafingPasses || descriptor == nullptr) return;
    const AirMoverConfig* mover = descriptor->GetConfigOrDefault<AirMoverConfig>();
    // A kind without flying mover settings passes here; only a mover whose turn angle is exactly 0
    // is an error.
    if (mover != nullptr && mover->TurnSpeed.Angle() == 0)
        throw ContentError(fmt::format("The flyer {} strafes but its flying mover has a turn speed of 0.", kind));
}

void AttackTurretConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // Runs before the base class's own handling, so a strafing flyer that cannot turn stops the
    // load with this error first.
    CheckTurnSpeed(owner.Descriptor, owner.Name);
    AttackComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> AttackTurretConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AttackTurret>(context.Entity(), *this);
}

const TypeInfo& AttackTurretConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackTurretConfig>("AttackTurretConfig")
                                      .Base<AttackComponentConfig>()
                                      .Field("AttackStyle", &AttackTurretConfig::AttackStyle)
                                      .Field("ResupplyEndsOrder", &AttackTurretConfig::ResupplyEndsOrder)
                                      .Field("StrafeLength", &AttackTurretConfig::StrafeLength)
                                      .Field("FacingTolerance", &AttackTurretConfig::FacingTolerance)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
