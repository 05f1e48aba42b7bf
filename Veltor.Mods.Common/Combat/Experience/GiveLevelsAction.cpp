/*
 * Sends a giver to a target and, on arrival, raises the target's levels, settles the bonus and
 * removes the giver. CanActOn vets the target and stores both it and its levels; OnReached works
 * from those stored pointers, so a target has to pass CanActOn before it can be granted anything.
 */
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"

namespace Veltor::Common {

GiveLevelsAction::GiveLevelsAction(SimEntity& entity, CommandTarget target, int32_t levels, int32_t bonus,
                                   int32_t value, std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), value, lineColour), levels_(levels), bonus_(bonus) {}

const TypeInfo& GiveLevelsAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GiveLevelsAction>("GiveLevelsAction").Base<ApproachTargetAction>();
    return info;
}

bool GiveLevelsAction::CanActOn(SimEntity& entity, SimEntity& target) {
    target_ = &target;
    targetLevels_ = target.GetOrDefault<ExperienceLevels>();
    if (targetLevels_ != nullptr && targetLevels_->CanGainLevel()) return true;
    Cancel(entity, true);
    return false;
}

bool GiveLevelsAction::OnReached(SimEntity& entity, SimEntity& target) {
    // A target that changed since the start (a replacement) is asked again.
    if (&target != target_ && !CanActOn(entity, target)) return true;
    // Asked again even for an unchanged target, which may have reached its last level while the
    // giver was on its way.
    if (!targetLevels_->CanGainLevel()) {
        Cancel(entity, true);
        return true;
    }
    targetLevels_->GainLevels(levels_, false);
    // The bonus is scored for the giver's owner, and only when the target belongs to a different
    // one.
    if (target.Owner() != entity.Owner())
        if (ParticipantScore* score = ParticipantScore::Of(entity.Owner())) score->Add(bonus_);
    if (entity.InWorld()) entity.World().RemoveEntity(entity);
    return true;
}

} // namespace Veltor::Common
