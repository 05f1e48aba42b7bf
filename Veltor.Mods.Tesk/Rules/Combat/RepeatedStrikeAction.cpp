/*
 * Drives the outer loop of a striking attack: check the target, wait for a charge, announce the
 * strike, then leave the work to two queued children. The action holds no charge count of its own
 * but reads the one in the striking component, which StrikeAction spends through Strike.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/RepeatedStrikeAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/TargetIdentity.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikeAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/TickDelayAction.h"

namespace Veltor::Tesk {

RepeatedStrikeAction::RepeatedStrikeAction(StrikingAttackComponent& striker, CommandTarget target, bool forced,
                                           std::optional<ArgbColor> lineColour)
    : striker_(&striker), target_(std::move(target)), forced_(forced), lineColour_(lineColour) {}

bool RepeatedStrikeAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    // Tested before the charges, so an action waiting for a reload still ends once the target can
    // no longer be struck.
    if (!striker_->CanStrike(entity, target_)) return true;
    // Returning false keeps the action waiting. One charge is enough to go on: with MaxCharges 3,
    // ReloadDelay 120, StrikeInterval 3 and ChargeDelay 0, the first cycle strikes three times and
    // later ones once each, as the first charge back is spent at once.
    if (striker_->Charges() == 0) return false;
    striker_->NotifyStrikeCharging(entity, target_);
    const StrikingAttackComponentConfig& config = striker_->StrikeConfig();
    if (!config.StrikeSound.empty())
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, config.StrikeSound, entity.CenterPosition());
    QueueChild(std::make_shared<TickDelayAction>(config.ChargeDelay));
    // The order of the two children puts the delay before the strikes. No charge is spent yet, and
    // StrikeAction tests target and charges again because both may change during the delay.
    QueueChild(std::make_shared<StrikeAction>(*striker_, target_));
    return false;
}

void RepeatedStrikeAction::StanceChanged(SimEntity& entity, Common::AutoTargetComponent& targeting, int32_t oldStance,
                                         int32_t newStance) {
    if (Common::LevelFallRejects(entity, targeting, target_, forced_, oldStance, newStance)) Cancel(entity, true);
}

Generator<Common::TargetLineNode> RepeatedStrikeAction::TargetLineNodes(const SimEntity&) const {
    return Common::SingleTargetLine(target_, lineColour_);
}

const TypeInfo& RepeatedStrikeAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RepeatedStrikeAction>("RepeatedStrikeAction")
                                      .Base<EntityAction>()
                                      .Interface<Common::StanceChangeListener>()
                                      .Interface<Common::TargetLineSource>();
    return info;
}

} // namespace Veltor::Tesk
