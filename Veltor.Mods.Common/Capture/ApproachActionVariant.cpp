/*
 * Adds ownership change to the approach: the base class drives the movement and calls the hooks
 * here, which keep a weak reference to the target and its capturable component in step. Once the
 * target is reached or reports itself ready, the capturing component is asked for settings, and a
 * granted request becomes a task at the end of the frame that damages the target or changes its
 * owner. Cancelling, the last run and the entity's destruction each release the capturing
 * component before the base class does its part.
 */
#include "Veltor.Mods.Common/Capture/ApproachActionVariant.h"

#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Health/Health.h"

namespace Veltor::Common {

namespace {

// Throws instead of returning null, so capturing_ can be set in the initialiser list and used
// without a null check in the rest of the class.
CapturingComponent& RequireCapturing(SimEntity& entity) {
    CapturingComponent* capturing = entity.GetOrDefault<CapturingComponent>();
    if (capturing == nullptr) throw NullReferenceError("A taking-over entity needs a capturing component.");
    return *capturing;
}

} // namespace

ApproachActionVariant::ApproachActionVariant(SimEntity& entity, CommandTarget target, int32_t value,
                                             std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), value, lineColour), capturing_(&RequireCapturing(entity)) {}

const TypeInfo& ApproachActionVariant::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ApproachActionVariant>("ApproachActionVariant").Base<ApproachTargetAction>();
    return info;
}

void ApproachActionVariant::Refresh(SimEntity* target) {
    // When the target has died, CaptureTarget() is already null, so a null argument returns here
    // and leaves the old capturable_ pointer in place. Read capturable_ only after a check on the
    // target, or through Capturable().
    if (target == CaptureTarget()) return;
    captureTarget_ = target != nullptr ? target->weak_from_this() : std::weak_ptr<SimEntity>();
    capturable_ = target != nullptr ? target->GetOrDefault<CapturableComponent>() : nullptr;
}

void ApproachActionVariant::OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool usingRemembered) {
    // Any other kind of target, a frozen image included, clears the stored one, since there is no
    // live entity to take.
    Refresh(target.Kind() == TargetKind::Entity ? target.TargetEntity().get() : nullptr);
    // With only a remembered position or an image to go by, acceptance can't be judged yet, so the
    // approach goes on and the check waits for a live target.
    if (usingRemembered || target.Kind() == TargetKind::FrozenImage) return;
    SimEntity* current = CaptureTarget();
    if (current != nullptr && capturable_ != nullptr && capturing_->Accepts(*current, *capturable_)) return;
    Cancel(entity, true);
}

bool ApproachActionVariant::OnReached(SimEntity& entity, SimEntity& target) {
    // The entity reached may differ from the one last seen by OnTargetUpdated; without this,
    // capturable_ could belong to another entity in the checks below.
    Refresh(&target);
    if (capturable_ == nullptr || !capturing_->Accepts(target, *capturable_)) {
        Cancel(entity, true);
        return false;
    }
    const std::optional<TakeOverSettings> settings = capturing_->RequestTakeOver(entity, target, *capturable_);
    if (!settings) return false;
    // No settings means no take-over for now, and the action isn't cancelled. Immediate settings
    // give true with no task queued here; others queue the task and give false.
    if (settings->Immediate) return true;
    TakeOver(entity, target, *settings);
    return false;
}

void ApproachActionVariant::OnTargetReady(SimEntity& entity, SimEntity& target) {
    // The call may concern a target this action has since dropped, so identity comes first;
    // acceptance is then tested anew because it may have changed since the request was made.
    if (&target != CaptureTarget() || capturable_ == nullptr || capturable_->IsClosed()) return;
    if (!capturing_->Accepts(target, *capturable_)) return;
    if (std::optional<TakeOverSettings> settings = capturing_->RequestTakeOver(entity, target, *capturable_))
        TakeOver(entity, target, *settings);
}

// Records the target's owner as it is now. If two actors queue a take-over of the same target in
// one frame, the first changes the owner, and the second finds that it no longer matches and does
// nothing.
void ApproachActionVariant::TakeOver(SimEntity& entity, SimEntity& target, const TakeOverSettings& settings) {
    entity.World().AddFrameEndTask(
        TakeOverTask(entity.shared_from_this(), target.shared_from_this(), target.Owner(), settings));
}

std::function<void(SimulationWorld&)> ApproachActionVariant::TakeOverTask(std::shared_ptr<SimEntity> actor,
                                                                          std::shared_ptr<SimEntity> target,
                                                                          ParticipantObject* oldOwner,
                                                                          TakeOverSettings settings) {
    // The shared pointers keep both entities' memory valid until the task runs, but not their
    // state, hence the tests that follow. The settings are copied because the caller's are local.
    return [actor = std::move(actor), target = std::move(target), oldOwner, settings](SimulationWorld& world) {
        if (target->Disposed() || !target->InWorld() || target->IsDead() || target->Owner() != oldOwner) return;
        // Used by both the damage and the ownership ending. The early return above skips it, so an
        // actor whose take-over came to nothing stays in the world.
        const auto removeActor = [&] {
            if (settings.RemoveActor && actor->InWorld()) world.RemoveEntity(*actor);
        };
        const Health* health = target->GetOrDefault<Health>();
        // A target without an owner counts as playing, so the health threshold applies to it too;
        // only a non-playing owner lifts it.
        const bool playing = oldOwner == nullptr || !oldOwner->IsNonPlaying();
        if (settings.HealthThresholdPercent >= 1 && playing && health != nullptr) {
            // 64 bits: the products overflow int32 above about 21 million hit points.
            const int64_t maximum = health->MaxHitPoints();
            // Cross-multiplied to avoid rounding. With a threshold of 50 and a maximum of 400, 250
            // hit points give 20000 < 25000 and the target is damaged; 200 give 20000 < 20000,
            // which is false, and it is taken. A DamagePercent of 25 would then deal 100.
            if (int64_t{settings.HealthThresholdPercent} * maximum < int64_t{health->HitPoints()} * 100) {
                const int64_t amount = int64_t{settings.DamagePercent} * maximum / 100;
                target->ApplyDamage(actor.get(), DamageRecord(settings.DamageKinds, static_cast<int32_t>(amount)));
                removeActor();
                return;
            }
        }
        // Read when the task runs, so an actor that changed hands after queueing takes the target
        // for its present owner.
        ParticipantObject* newOwner = actor->Owner();
        target->ChangeOwner(newOwner);
        for (TakeOverListener& listener : target->All<TakeOverListener>())
            listener.TakenOver(*target, *actor, oldOwner, newOwner, settings.NoticeValue, settings.SecondNoticeValue);
        if (newOwner != nullptr) {
            const auto relation = static_cast<uint32_t>(newOwner->StanceToward(oldOwner));
            // The relation must hold each bit of the mask: relation 4 passes mask 4 but fails mask
            // 6, and mask 0 passes with any relation.
            if ((relation & settings.RelationshipMask) == settings.RelationshipMask)
                if (ParticipantScore* score = ParticipantScore::Of(newOwner)) score->Add(settings.Points);
        }
        removeActor();
    };
}

// The target and its capturable component may both be null here, once the target is gone.
void ApproachActionVariant::Release(SimEntity& entity) { capturing_->Release(entity, CaptureTarget(), Capturable()); }

void ApproachActionVariant::Cancel(SimEntity& entity, bool keepQueue) {
    Release(entity);
    ApproachTargetAction::Cancel(entity, keepQueue);
}

void ApproachActionVariant::OnLastRun(SimEntity& entity) {
    Release(entity);
    ApproachTargetAction::OnLastRun(entity);
}

void ApproachActionVariant::OnEntityDestroyed(SimEntity& entity) {
    Release(entity);
    ApproachTargetAction::OnEntityDestroyed(entity);
}

} // namespace Veltor::Common
