/*
 * Mends a damaged target once the entity has reached it. CanStart decides whether the action may
 * begin, and OnReached then gives back one portion of hit points per call, returning true when
 * nothing is left to mend.
 */
#include "Veltor.Mods.Common/HostServices/MendAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/HostServices/MendCommandConfig.h"
#include "Veltor.Mods.Common/HostServices/MendableTarget.h"

#include <algorithm>

namespace Veltor::Common {

namespace {

constexpr int32_t IntactActionState = 1;

} // namespace

MendAction::MendAction(SimEntity& entity, CommandTarget target, ArgbColor lineColour, const MendCommandConfig& config)
    : ApproachTargetAction(entity, std::move(target), config.MendSetting, lineColour), config_(&config) {}

const TypeInfo& MendAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MendAction>("MendAction").Base<ApproachTargetAction>();
    return info;
}

bool MendAction::CanStart(SimEntity&, SimEntity& target) {
    const MendableTarget* mendable = target.GetOrDefault<MendableTarget>();
    return mendable != nullptr && !mendable->IsDisabled() && !target.IsDead() &&
           target.DamageState() > IntactActionState;
}

bool MendAction::OnReached(SimEntity& entity, SimEntity& target) {
    const Health* health = target.GetOrDefault<Health>();
    // Tested on every call, since the target may have died or become whole since the last one.
    if (health == nullptr || target.IsDead() || target.DamageState() <= IntactActionState) return true;
    // With 400 hit points and a setting of 2 a call restores 8. With 30 the division gives 0,
    // which the clamp lifts to 1 so that mending can't stall.
    const int64_t step = int64_t{health->MaxHitPoints()} * std::max(config_->MendSetting, 0) / 100;
    const int32_t amount = static_cast<int32_t>(std::clamp<int64_t>(step, 1, health->MaxHitPoints()));
    // Healing is dealt as negative damage.
    target.ApplyDamage(&entity, DamageRecord(DamageKindSet(), -amount));
    return target.DamageState() <= IntactActionState;
}

} // namespace Veltor::Common
