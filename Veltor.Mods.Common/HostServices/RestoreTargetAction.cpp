/*
 * Restores a target in two stages that share cached state. CanStart stores the target and its two
 * components and may cancel the action; OnInside works only on the target stored there. Once
 * inside, the order is heal, sound, then the fate of the entering entity, so a failed check there
 * costs that entity nothing.
 */
#include "Veltor.Mods.Common/HostServices/RestoreTargetAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

namespace Veltor::Common {

RestoreTargetAction::RestoreTargetAction(SimEntity& entity, CommandTarget target, RestoreTargetSettings settings,
                                         std::optional<ArgbColor> lineColour)
    : ApproachTargetAction(entity, std::move(target), 0, lineColour), settings_(std::move(settings)) {
    SetEntersTarget(true);
}

const TypeInfo& RestoreTargetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RestoreTargetAction>("RestoreTargetAction").Base<ApproachTargetAction>();
    return info;
}

// Reads the components CanStart cached, and either one missing refuses the target. The relation
// passes when none of its bits fall outside the mask: with AllowedRelations 4, relation 4 gives 4
// & ~4 = 0, while relation 2 leaves 2 and is refused.
bool RestoreTargetAction::Restorable(const SimEntity& entity, const SimEntity& target) const {
    if (targetHealth_ == nullptr || targetHealth_->DamageState() <= 1) return false;
    if (targetGate_ == nullptr || targetGate_->IsRestoreDisabled()) return false;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    const int32_t relation = static_cast<int32_t>(owner->StanceToward(target.Owner()));
    return (relation & ~settings_.AllowedRelations) == 0;
}

bool RestoreTargetAction::CanStart(SimEntity& entity, SimEntity& target) {
    enteredTarget_ = target.weak_from_this();
    targetHealth_ = target.GetOrDefault<Health>();
    targetGate_ = target.GetOrDefault<RestoreGate>();
    if (Restorable(entity, target)) return true;
    Cancel(entity, true);
    return false;
}

void RestoreTargetAction::OnInside(SimEntity& entity, SimEntity& target) {
    // The identity test must come first, since the cached pointers belong to the stored target;
    // one already destroyed locks to null and matches nothing.
    if (EnteredTarget() != &target || !Restorable(entity, target)) return;
    // Negative damage heals, and the whole maximum covers any loss: at 150 of 400 the target lacks
    // 250 and is offered 400.
    targetHealth_->ApplyDamage(target, &entity, DamageRecord({}, -targetHealth_->MaxHitPoints()), true);
    if (!settings_.Sound.empty())
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, settings_.Sound, target.CenterPosition());
    switch (settings_.CompletionMode) {
    case RestoreTargetSettings::KillEntity: KillEntity(entity, &entity); break;
    case RestoreTargetSettings::RemoveEntity:
        if (entity.InWorld()) entity.World().RemoveEntity(entity);
        break;
    default: break;
    }
}

} // namespace Veltor::Common
