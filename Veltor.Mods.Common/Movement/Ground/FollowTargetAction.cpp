/*
 * Chases a target with a series of child moves. A tick first refreshes what the owner can see of
 * the target, then lets the countdown decide whether to wait or stop, and then measures the range
 * to the target or to its last visible position. Outside the band it arms the countdown and queues
 * one move.
 */
#include "Veltor.Mods.Common/Movement/Ground/FollowTargetAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/TargetResolution.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

namespace {
EntityMover& FollowTargetActionRequireMover(SimEntity& entity) {
    EntityMover* mover = entity.GetOrDefault<EntityMover>();
    if (mover == nullptr) throw NullReferenceError("A following entity needs a mover.");
    return *mover;
}
} // namespace

FollowTargetAction::FollowTargetAction(SimEntity& entity, CommandTarget target, WorldLength minRange,
                                       WorldLength maxRange, std::optional<Int3Position> initialTargetPosition,
                                       std::optional<ArgbColor> lineColour)
    : mover_(&FollowTargetActionRequireMover(entity)), countdown_(entity.World(), GroundMover::Of(entity)),
      target_(std::move(target)), minRange_(minRange), maxRange_(maxRange), lineColour_(lineColour) {
    countdown_.SetRetryAfterGivingUp(true);
    const TargetKind kind = target_.Kind();
    // The centre of an entity the owner cannot see is not taken, as that would give its place
    // away. The caller's initial position is used instead; without one lastVisibleTarget_ keeps
    // its default value, which Tick tests before it relies on it.
    const bool visibleEntity = kind == TargetKind::Entity && target_.TargetEntity()->IsVisibleTo(entity.Owner());
    if (visibleEntity || kind == TargetKind::FrozenImage || kind == TargetKind::Terrain)
        lastVisibleTarget_ = CommandTarget::Position(target_.CenterPosition());
    else if (initialTargetPosition)
        lastVisibleTarget_ = CommandTarget::Position(*initialTargetPosition);
}

const TypeInfo& FollowTargetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FollowTargetAction>("FollowTargetAction").Base<EntityAction>().Interface<TargetLineSource>();
    return info;
}

bool FollowTargetAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    bool hidden = false;
    // Without an owner there is no viewer to resolve for, so the target stays as given and hidden
    // stays false.
    if (const ParticipantObject* owner = entity.Owner()) target_ = ResolveTargetForViewer(target_, *owner, hidden);
    if (!hidden && target_.Kind() == TargetKind::Entity)
        lastVisibleTarget_ = CommandTarget::Position(target_.CenterPosition());
    useLastVisibleTarget_ = hidden || !target_.IsValidFor(entity.Owner());

    const auto [handled, result] = countdown_.Step(hidden);
    if (handled) return result;
    if (useLastVisibleTarget_ && !lastVisibleTarget_.IsValidFor(entity.Owner())) return true;

    const CommandTarget& effective = useLastVisibleTarget_ ? lastVisibleTarget_ : target_;
    const Int3Position here = entity.CenterPosition();
    const bool beyondMinimum = minRange_.Length <= 0 || !effective.IsInRange(here, minRange_);
    // Inside the band a live target gives false, so the follow goes on and checks again next tick,
    // while reaching a last visible position gives true and ends it. With a band of 1024 to 4096 a
    // distance of 3000 is inside and 500 is too near; a minimum of 0 or less switches the lower
    // bound off.
    if (effective.IsInRange(here, maxRange_) && beyondMinimum) return useLastVisibleTarget_;

    countdown_.Arm();
    QueueChild(mover_->MoveWithinRange(entity, target_, minRange_, maxRange_, effective.CenterPosition(), lineColour_));
    return false;
}

Generator<TargetLineNode> FollowTargetAction::TargetLineNodes(const SimEntity&) const {
    if (!lineColour_) co_return;
    TargetLineNode line{useLastVisibleTarget_ ? lastVisibleTarget_ : target_, *lineColour_};
    co_yield line;
}

} // namespace Veltor::Common
