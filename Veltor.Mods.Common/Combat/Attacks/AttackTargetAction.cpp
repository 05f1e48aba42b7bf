/*
 * Drives a flyer's attack on one target from approach to attack, with trips for a refill in
 * between. Each Tick resolves the target for the owner, hands it to the flying attack component,
 * and then either ends, waits or queues children for the next leg. The last seen place, range,
 * owner and target types are remembered, so that the order can go on to that place when the target
 * is lost from view. Releasing the held target from elsewhere ends the order on its next Tick.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetAction.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRunAction.h"
#include "Veltor.Mods.Common/Combat/Attacks/FlyingAttack.h"
#include "Veltor.Mods.Common/Combat/Attacks/StrafeRunAction.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/ClimbToCruiseAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ServiceHostSources.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

FlyingAttack& RequireFlyingAttack(const SimEntity& entity) {
    FlyingAttack* attack = entity.GetOrDefault<FlyingAttack>();
    if (attack == nullptr)
        throw InvalidCastError(
            fmt::format("{} attacks from the air but has no flying attack component.", entity.ToString()));
    return *attack;
}

} // namespace

AttackTargetAction::AttackTargetAction(SimEntity& entity, int32_t source, CommandTarget target, bool forced,
                                       std::optional<ArgbColor> lineColour)
    : mover_(AirMover::Require(entity)), attack_(RequireFlyingAttack(entity)),
      resupply_(entity.GetOrDefault<RefillHostSource>()), target_(std::move(target)), source_(source), forced_(forced),
      lineColour_(lineColour), strafeLength_(attack_.StrafeLength().Length) {
    const TargetKind kind = target_.Kind();
    const bool seen = kind == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(entity.Owner());
    // The place of an entity its owner cannot see is not stored here; Tick stores it once the
    // target resolves as a visible entity.
    if (seen || kind == TargetKind::FrozenImage || kind == TargetKind::Terrain) RememberPlace();
    RememberOwnerAndTypes();
}

const TypeInfo& AttackTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AttackTargetAction>("AttackTargetAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>()
                                      .Interface<StanceChangeListener>();
    return info;
}

void AttackTargetAction::RememberPlace() {
    rememberedTarget_ = CommandTarget::Position(target_.CenterPosition());
    // The range is stored with the place because it is measured against the real target, which may
    // no longer be at hand when the place is used.
    attackRange_ = attack_.Attack().MaximumRangeVersus(target_).Length;
}

void AttackTargetAction::RememberOwnerAndTypes() {
    // Other kinds of target leave the remembered owner and types as they were.
    if (target_.Kind() == TargetKind::Entity) {
        targetOwner_ = target_.TargetEntity()->Owner();
        targetTypes_ = target_.TargetEntity()->CollectFromEnabledComponents();
    } else if (target_.Kind() == TargetKind::FrozenImage) {
        targetOwner_ = target_.TargetFrozenImage()->Owner();
        targetTypes_ = target_.TargetFrozenImage()->TargetTypes();
    }
}

bool AttackTargetAction::IsWeaponFiltered(const WeaponMount& mount, const SimEntity& entity) const {
    return mount.IsPaused() || !mount.Definition().IsValidTarget(target_, entity.World(), &entity);
}

bool AttackTargetAction::WeaponsUsedUp(const SimEntity& entity) const {
    // One weapon that is unpaused and valid against the target is enough to go on; an empty weapon
    // list counts as used up.
    for (const WeaponMount* mount : attack_.Attack().Weapons())
        if (!IsWeaponFiltered(*mount, entity)) return false;
    return true;
}

bool AttackTargetAction::Tick(SimEntity& entity) {
    resupplying_ = false;
    if (mover_.ForcedLanding()) Cancel(entity, false);
    if (IsCanceling()) return true;
    // The flag keeps the first Tick from ending before any target has been handed over. After
    // that, an empty held target means it was released, for example by StanceChanged.
    if (targetHanded_ && attack_.HeldTarget().Kind() == TargetKind::None) return true;
    // A paused attack waits with its order intact instead of ending.
    if (attack_.Attack().IsPaused()) return false;

    const ParticipantObject* owner = entity.Owner();
    bool changed = false;
    if (owner != nullptr) target_ = ResolveTargetForViewer(target_, *owner, changed);
    attack_.HoldTarget(target_, forced_);
    targetHanded_ = true;

    // A visible entity refreshes the memory on every pass through here, while a frozen image fills
    // it only when no valid place is remembered.
    if ((!changed && target_.Kind() == TargetKind::Entity) ||
        (target_.Kind() == TargetKind::FrozenImage && !rememberedTarget_.IsValidFor(owner))) {
        RememberPlace();
        RememberOwnerAndTypes();
    }

    useRememberedTarget_ = changed || !target_.IsValidFor(owner);
    // With neither a valid target nor a remembered place there is nowhere to fly.
    if (useRememberedTarget_ && !rememberedTarget_.IsValidFor(owner)) return true;
    const CommandTarget effective = EffectiveTarget();

    // The weapon test asks about target_ itself, so it is skipped while the remembered place is in
    // use.
    if (resupply_ != nullptr && !useRememberedTarget_ && WeaponsUsedUp(entity)) {
        // An attack from this source ends here rather than leave for a refill.
        if (source_ == OnTheWaySource) return true;
        if (attack_.ResupplyEndsOrder())
            if (std::shared_ptr<EntityAction> next = NextAction()) next->Cancel(entity, false);
        QueueChild(std::make_shared<DockAtEntityAction>(entity, nullptr, false));
        resupplying_ = true;
        // With children pending, a done result takes effect once they end.
        return attack_.ResupplyEndsOrder();
    }

    const int32_t style = attack_.AttackStyle();
    // The remembered place stands in for a target that resolved to none.
    const int32_t minimum =
        style == FlyingAttack::StrafingPasses ? 0 : attack_.Attack().MinimumRangeVersus(effective).Length;
    // No range, or one shorter than the minimum, leaves no distance to attack from: a range of 5
    // with a minimum of 6 ends the order, while 6 with 6 goes on.
    if (attackRange_ == 0 || attackRange_ < minimum) return true;

    const Int3Position centre = entity.CenterPosition();
    const Int3Offset toAim = attack_.AimPoint(centre, effective) - centre;
    // An aim point straight above or below has no yaw, so the present facing is kept.
    const TurnAngle facing = toAim.HorizontalLengthSquared() == 0 ? mover_.Facing() : toAim.Yaw();

    // Queued ahead of the move or run below, so the climb comes first.
    QueueChild(std::make_shared<ClimbToCruiseAction>(entity));
    // Too far and too near are both solved by moving. With a minimum of 2000 and a range of 6000,
    // distances of 8000 and 1000 queue a move, while 4000 goes on to the attack.
    if (!effective.IsInRange(centre, WorldLength(attackRange_)) ||
        (minimum > 0 && effective.IsInRange(centre, WorldLength(minimum)))) {
        QueueChild(mover_.MoveWithinRange(entity, target_, WorldLength(minimum), WorldLength(attackRange_),
                                          effective.CenterPosition(), ApproachColour));
        return false;
    }

    // The flyer is in range of the remembered place and the target is still not to be had, so the
    // search is over.
    if (useRememberedTarget_) return true;
    const bool hovers = mover_.Config().CanHover;
    // A flyer that can hover skips the runs and turns on the spot below.
    if (style == FlyingAttack::AttackRuns && !hovers) {
        QueueChild(std::make_shared<AttackRunAction>(target_, attackRange_, attack_.Attack()));
        return false;
    }
    if (style == FlyingAttack::StrafingPasses) {
        // A strafe length of 0 means the attack range is used instead.
        QueueChild(std::make_shared<StrafeRunAction>(attack_, mover_, target_,
                                                     strafeLength_ != 0 ? strafeLength_ : attackRange_));
        return false;
    }
    // Turns only when outside the facing tolerance, by one tick's turn speed, so a large turn
    // takes several ticks.
    if (!attack_.Attack().IsFacingTarget(entity, target_, attack_.FacingTolerance()))
        mover_.SetFacing(TurnFacingTowards(mover_.Facing(), facing, mover_.TurnSpeedBase().Angle()));
    return false;
}

void AttackTargetAction::OnLastRun(SimEntity&) { attack_.ReleaseTarget(); }

void AttackTargetAction::StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                                       int32_t newStance) {
    // Only a lowered stance can end the attack, and a forced one is kept whatever the stance.
    if (newStance > oldStance || forced_) return;
    // The remembered owner and types are used, so the target can be judged even while it is out of
    // sight.
    if (rememberedTarget_.IsValidFor(entity.Owner()) &&
        targeting.AnyPriorityAccepts(entity, targetOwner_, targetTypes_))
        return;
    attack_.ReleaseTarget();
}

Generator<TargetLineNode> AttackTargetAction::TargetLineNodes(const SimEntity& entity) const {
    // Without a colour nothing shows, not even the child's lines.
    if (!lineColour_) co_return;
    if (resupplying_) {
        // The way to the host first (nothing when no child is left); an
        // order that the refill ends shows no line to its target.
        for (const TargetLineNode& line : TargetLineNodesOf(ChildAction(), entity)) co_yield line;
        if (attack_.ResupplyEndsOrder()) co_return;
        // The colour is read again when the line is made: one gone meanwhile
        // shows nothing.
        if (!lineColour_) co_return;
    }
    // Drawn to the effective target, so a line to a lost target leads to its remembered place.
    TargetLineNode line{EffectiveTarget(), *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
