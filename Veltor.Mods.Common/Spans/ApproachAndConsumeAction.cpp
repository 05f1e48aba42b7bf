/*
 * Checks that a target can be repaired, starts the repair and then spends the entity that came to
 * do it. CanStart stores the target and its repair components, and CanUseTarget judges them;
 * OnReached relies on that stored state and asks again, as things may have changed during the
 * walk. The closing step, AnnounceAndUseUp, is static and works from its arguments alone.
 */
#include "Veltor.Mods.Common/Spans/ApproachAndConsumeAction.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPost.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"

#include <utility>

namespace Veltor::Common {

ApproachAndConsumeAction::ApproachAndConsumeAction(SimEntity& entity, CommandTarget target, int32_t mode,
                                                   std::string notification, std::string textNotification,
                                                   std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), 0, lineColour), notification_(std::move(notification)),
      textNotification_(std::move(textNotification)), mode_(mode) {}

const TypeInfo& ApproachAndConsumeAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ApproachAndConsumeAction>("ApproachAndConsumeAction").Base<ApproachTargetAction>();
    return info;
}

// The post takes precedence: a target with both components is judged by its post alone, and a post
// that fails is not made up for by a usable sequencer. Before CanStart has run both pointers are
// null and the answer is false.
bool ApproachAndConsumeAction::CanUseTarget() const {
    if (targetPost_ != nullptr) {
        // An unbound post has no span to repair.
        const SpanSection* segment = targetPost_->Segment();
        if (segment == nullptr) return false;
        // Damage state 1 means nothing to repair. The span also needs a holder at both ends, 0 and
        // 1.
        return targetPost_->DamageState() != 1 && !targetPost_->IsRepairing() &&
               segment->ChainEndHolder(0) != nullptr && segment->ChainEndHolder(1) != nullptr;
    }
    if (targetSequencer_ != nullptr)
        return targetSequencer_->CombinedDamageState() != 1 && !targetSequencer_->RepairPending();
    return false;
}

bool ApproachAndConsumeAction::CanStart(SimEntity&, SimEntity& target) {
    // All three pointers are overwritten even when the target is then refused, so they describe
    // the last target asked about.
    targetEntity_ = &target;
    targetPost_ = target.GetOrDefault<LinkedRepairPost>();
    targetSequencer_ = target.GetOrDefault<SectionRepairSequencer>();
    return CanUseTarget();
}

bool ApproachAndConsumeAction::OnReached(SimEntity& entity, SimEntity& target) {
    // The stored components belong to the target CanStart saw, so another entity must not set them
    // off.
    if (&target != targetEntity_) return false;
    // Repaired by someone else on the way: the entity is not used up for
    // nothing.
    if (!CanUseTarget()) return true;
    // CanUseTarget has just returned true, so without a post the sequencer cannot be null.
    if (targetPost_ != nullptr)
        targetPost_->Repair(&entity);
    else
        targetSequencer_->Start(&entity);

    // Comes last because it may kill or remove the entity that the repair call is given.
    AnnounceAndUseUp(entity, mode_, notification_, textNotification_);
    return true;
}

void ApproachAndConsumeAction::AnnounceAndUseUp(SimEntity& entity, int32_t mode, std::string_view notification,
                                                std::string_view textNotification) {
    SimulationWorld& world = entity.World();
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = world.WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    // A missing owner, world entity or notices component silences the notices only; the mode below
    // still applies.
    if (owner != nullptr && notices != nullptr) {
        if (!notification.empty())
            notices->PlayNotification(*owner, NotificationChannel, notification, owner->FactionName());
        if (!textNotification.empty()) notices->ShowTextNotification(*owner, textNotification);
    }

    // The entity is named as its own killer. Removal is skipped for one that is no longer in the
    // world.
    if (mode == KillMode)
        KillEntity(entity, &entity);
    else if (mode == RemoveMode && entity.InWorld())
        world.RemoveEntity(entity);
}

} // namespace Veltor::Common
