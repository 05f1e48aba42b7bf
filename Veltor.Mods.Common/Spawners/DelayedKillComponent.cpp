/*
 * Keeps a list of timed kills for one entity and carries them out from Tick. Schedule appends an
 * entry, and Tick counts the entries down and lets the cached kill modifiers choose between
 * killing through Health and dropping the entry. The cache holds bare pointers, gathered when the
 * entity is created and again when its owner changes. While the component is disabled, Schedule
 * ignores calls and the countdowns stand still.
 */
#include "Veltor.Mods.Common/Spawners/DelayedKillComponent.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"
#include "Veltor.Mods.Common/Modifiers/KillModifier.h"

namespace Veltor::Common {

std::unique_ptr<Object> DelayedKillComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<DelayedKillComponent>(*this);
}

const TypeInfo& DelayedKillComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedKillComponentConfig>("DelayedKillComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("FlagName", &DelayedKillComponentConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

void DelayedKillComponent::Schedule(SimEntity& entity, SimEntity* attacker, int32_t delayTicks,
                                    DamageKindSet damageKinds) {
    if (IsDisabled()) return;
    PendingKill kill;
    if (attacker != nullptr) kill.Attacker = attacker->weak_from_this();
    kill.DamageKinds = damageKinds;
    // Without a FlagName the token stays NoFlagToken, which tells Tick that there is nothing to
    // give back.
    if (!config_.FlagName.empty()) kill.Token = entity.GrantFlag(config_.FlagName);
    kill.RemainingTicks = delayTicks;
    pendingKills_.push_back(std::move(kill));
}

void DelayedKillComponent::CollectModifiers(SimEntity& entity, const ParticipantObject* owner) {
    killModifiers_.clear();
    for (KillModifier& modifier : entity.All<KillModifier>()) killModifiers_.push_back(&modifier);
    SimEntity* ownerEntity = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    // An entity that is its owner's own entity is skipped here, or its modifiers would be listed
    // twice.
    if (ownerEntity != nullptr && ownerEntity != &entity)
        for (KillModifier& modifier : ownerEntity->All<KillModifier>()) killModifiers_.push_back(&modifier);
}

void DelayedKillComponent::RefreshModifiers(SimEntity& entity) { CollectModifiers(entity, entity.Owner()); }

void DelayedKillComponent::OnCreated(SimEntity& entity) {
    RefreshModifiers(entity);
    ConditionalComponent::OnCreated(entity);
}

void DelayedKillComponent::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    CollectModifiers(entity, newOwner);
}

void DelayedKillComponent::Tick(SimEntity& entity) {
    if (IsDisabled() || pendingKills_.empty()) return;
    // Dropped kills are marked and removed after the pass, so the list never
    // changes while it is walked (a kill may make listeners schedule more).
    std::vector<std::size_t> expired;
    // The count is taken before the pass, so entries added during a kill start counting on the
    // next tick. Access by index also survives the vector moving its storage.
    const std::size_t count = pendingKills_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t remaining = pendingKills_[i].RemainingTicks;
        // The value before the decrement decides: a delay of 2 is seen as 2, 1 and 0 and acts on
        // the third tick.
        pendingKills_[i].RemainingTicks = remaining - 1;
        if (remaining > 0) continue;
        std::vector<int32_t> percentages;
        percentages.reserve(killModifiers_.size());
        for (KillModifier* modifier : killModifiers_) percentages.push_back(modifier->KillPercent(entity));
        // The percentage only decides yes or no: a result of 1 kills just as 100 does.
        if (ApplyPercentModifiers(100, percentages) > 0) {
            if (Health* health = entity.GetOrDefault<Health>()) {
                const std::shared_ptr<SimEntity> attacker = pendingKills_[i].Attacker.lock();
                health->Kill(entity, attacker.get(), pendingKills_[i].DamageKinds);
            }
            // The entry keeps its place and its token, so if the entity lives on, the kill is
            // tried again on the next tick.
            continue;
        }
        if (pendingKills_[i].Token != NoFlagToken) GiveBackFlag(entity, pendingKills_[i].Token);
        expired.push_back(i);
    }
    // Erasing from the back keeps the smaller indexes valid: with 1 and 3 expired, 3 goes first
    // and 1 still names the same entry.
    for (auto it = expired.rbegin(); it != expired.rend(); ++it)
        pendingKills_.erase(pendingKills_.begin() + static_cast<std::ptrdiff_t>(*it));
}

const TypeInfo& DelayedKillComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DelayedKillComponent>("DelayedKillComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
