/*
 * Holds the charges that the strike actions share and refills them tick by tick. GetAttackAction
 * builds the repeated strike, with a move in front of it when one is needed; the actions then call
 * back into CanStrike, NotifyStrikeCharging and Strike. Spending and refilling meet in charges_
 * and reloadTicks_, so both must be kept in step.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponent.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Tesk/Rules/Combat/RepeatedStrikeAction.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikeListener.h"

#include <vector>

namespace Veltor::Tesk {

// Starts fully charged. The config is kept by pointer and must outlive the component.
StrikingAttackComponent::StrikingAttackComponent(SimEntity& entity, const StrikingAttackComponentConfig& config)
    : AttackComponent(entity, config), config_(&config), charges_(config.MaxCharges) {}

bool StrikingAttackComponent::CanStrike(SimEntity& entity, const CommandTarget& target) const {
    return CanAttackNow(entity, target) && CanReachTarget(target, false);
}

// Does not test the target or demand a charge; StrikeAction checks both first. The guard only
// keeps charges_ from going below 0.
void StrikingAttackComponent::Strike(SimEntity& entity, const CommandTarget& target) {
    if (charges_ > 0) --charges_;
    // Drops any reload progress: with ReloadDelay 120, a strike at count 100 puts the next charge
    // another 120 ticks away.
    reloadTicks_ = 0;
    FireWeapons(entity, target);
    Common::MatchActivity::Note(entity, Common::MatchActivity::Strike);
}

void StrikingAttackComponent::NotifyStrikeCharging(SimEntity& entity, const CommandTarget& target) const {
    // The listeners are collected before the first call, so one that changes the entity's
    // components does not disturb the walk over them. The pointers own nothing, so each listener
    // must live until its call.
    std::vector<StrikeListener*> listeners;
    for (StrikeListener& listener : entity.All<StrikeListener>()) listeners.push_back(&listener);
    for (StrikeListener* listener : listeners) listener->StrikeCharging(entity, target);
}

std::shared_ptr<EntityAction> StrikingAttackComponent::GetAttackAction(SimEntity& entity, Common::AttackSource source,
                                                                       const CommandTarget& target, bool allowMove,
                                                                       bool forced,
                                                                       std::optional<ArgbColor> lineColour) {
    auto strike = std::make_shared<RepeatedStrikeAction>(*this, target, forced, lineColour);
    // The strikes end at once out of reach: a mobile striker sent to attack
    // drives into its reach first. What it finds by itself it strikes only
    // once it is there.
    Common::EntityMover* mover = entity.GetOrDefault<Common::EntityMover>();
    if (source != Common::AttackSource::Command || !allowMove || mover == nullptr || CanReachTarget(target, false))
        return strike;
    std::shared_ptr<EntityAction> approach =
        mover->MoveWithinRange(entity, target, WorldLength(0), MaximumRangeVersus(target), std::nullopt, lineColour);
    // Without a move to make, the strike is returned alone and ends by its own test if the target
    // is out of reach.
    if (approach == nullptr) return strike;
    // The strike waits behind the approach, and the caller gets the approach as the head of the
    // chain.
    approach->Queue(strike);
    return approach;
}

void StrikingAttackComponent::Tick(SimEntity& entity) {
    AttackComponent::Tick(entity);
    // The test is >= because SetCharges can put the count above the maximum. A full component
    // holds the counter at 0, so a reload starts from nothing after a strike.
    if (charges_ >= config_->MaxCharges) {
        reloadTicks_ = 0;
        return;
    }
    // With ReloadDelay 120, the 120th tick adds the charge. A delay of 0 acts like 1, since the
    // counter is raised before the test.
    if (++reloadTicks_ < config_->ReloadDelay) return;
    ++charges_;
    reloadTicks_ = 0;
}

const TypeInfo& StrikingAttackComponent::StaticType() {
    using C = StrikingAttackComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("StrikingAttackComponent")
                                      .Base<Common::AttackComponent>()
                                      .Property("Charges", &C::Charges, &C::SetCharges)
                                      .Synced()
                                      .Property("ReloadTicks", &C::ReloadTicks, &C::SetReloadTicks)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
