/*
 * Lets participants join or leave the repair of an entity, and restores its hit points in paid
 * steps. ToggleRepairBy edits the list of repairers, and Tick works through it once the countdown
 * has run out: it drops those no longer entitled, charges the rest, heals by the number who paid
 * and ends the repair when the entity is intact. The flag tokens mirror the list, so each change
 * to the list is followed by UpdateFlagTokens. Whether the last step was paid is remembered,
 * because a disabled component clears its list only in that case.
 */
#include "Veltor.Mods.Common/Economy/ParticipantRepair.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Accounts/DescriptorValue.h"
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

constexpr std::string_view RepairNoticeChannel = "Speech";

ResourceAccount* AccountOf(const ParticipantObject& participant) {
    SimEntity* entity = participant.ParticipantEntity();
    return entity != nullptr ? entity->GetOrDefault<ResourceAccount>() : nullptr;
}

} // namespace

void ParticipantRepairConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    // Tick holds its index to the last bonus, which needs at least one entry to exist.
    if (SpeedBonuses.empty())
        throw ContentError(fmt::format("The participant repair of {} has no SpeedBonuses.", owner.Name));
}

std::unique_ptr<Object> ParticipantRepairConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ParticipantRepair>(this, context.Entity());
}

const TypeInfo& ParticipantRepairConfig::StaticType() {
    using C = ParticipantRepairConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("ParticipantRepairConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("RepairDamageKinds", &C::RepairDamageKinds)
                                      .Field("SpeedBonuses", &C::SpeedBonuses)
                                      .Field("RepairingFlag", &C::RepairingFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("StartSound", &C::StartSound)
                                      .Field("StartNotice", &C::StartNotice)
                                      .Field("StopSound", &C::StopSound)
                                      .Field("StopNotice", &C::StopNotice)
                                      .Field("CostPercent", &C::CostPercent)
                                      .Field("StepInterval", &C::StepInterval)
                                      .Field("StepHitPoints", &C::StepHitPoints)
                                      .Field("StopWhenDisabled", &C::StopWhenDisabled)
                                      .Field("RepairerBonusPoints", &C::RepairerBonusPoints)
                                      .Creatable();
    return info;
}

ParticipantRepair::ParticipantRepair(const ParticipantRepairConfig* config, SimEntity&)
    : ConditionalComponentOf(config) {}

void ParticipantRepair::OnCreated(SimEntity& entity) {
    health_ = entity.GetOrDefault<Health>();
    ConditionalComponentOf::OnCreated(entity);
}

bool ParticipantRepair::KeepsRepairer(const SimEntity& entity, const ParticipantObject& participant) const {
    if (participant.IsNonPlaying()) return false;
    const ParticipantObject* owner = entity.Owner();
    // The owner's stance toward the repairer decides, not the reverse, and an entity without an
    // owner keeps nobody.
    return owner != nullptr && owner->StanceToward(&participant) == ParticipantRelation::Ally;
}

void ParticipantRepair::UpdateFlagTokens(SimEntity& entity) {
    // One token stands for each repairer, so the number granted follows the list in both
    // directions. Tokens are not tied to a particular repairer, so the newest can go whoever left.
    const std::string& flag = Config().RepairingFlag;
    if (flag.empty()) return;
    while (flagTokens_.size() < repairers_.size()) flagTokens_.push_back(entity.GrantFlag(flag));
    while (flagTokens_.size() > repairers_.size()) {
        entity.RevokeFlag(flagTokens_.back());
        flagTokens_.pop_back();
    }
}

void ParticipantRepair::Notify(SimEntity& entity, ParticipantObject& hearer, const std::string& sound,
                               const std::string& notice) {
    SimEntity* worldEntity = entity.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (notices == nullptr) return;
    if (!sound.empty()) notices->PlayNotification(hearer, RepairNoticeChannel, sound, hearer.FactionName());
    if (!notice.empty() && entity.Owner() != nullptr) notices->ShowTextNotification(*entity.Owner(), notice);
}

void ParticipantRepair::ToggleRepairBy(SimEntity& entity, ParticipantObject& participant) {
    if (IsDisabled()) return;
    const SimEntity* participantEntity = participant.ParticipantEntity();
    if (participantEntity == nullptr || !AppearsAlliedTo(entity, *participantEntity)) return;
    auto at = std::find(repairers_.begin(), repairers_.end(), &participant);
    if (at != repairers_.end()) {
        repairers_.erase(at);
        UpdateFlagTokens(entity);
        // Leaving is announced only when the last repairer goes, while every join is announced.
        if (repairers_.empty()) Notify(entity, participant, Config().StopSound, Config().StopNotice);
        return;
    }
    if (repairers_.size() + 1 >= Config().SpeedBonuses.size()) return;
    repairers_.push_back(&participant);
    Notify(entity, participant, Config().StartSound, Config().StartNotice);
    UpdateFlagTokens(entity);
}

void ParticipantRepair::Tick(SimEntity& entity) {
    if (IsDisabled()) {
        // Without StopWhenDisabled the repairers and their tokens stay, and the repair goes on
        // once the component is enabled again. The countdown stands still meanwhile.
        if (isFunded_ && Config().StopWhenDisabled) {
            repairers_.clear();
            UpdateFlagTokens(entity);
        }
        return;
    }
    if (stepCountdown_ > 0) {
        --stepCountdown_;
        return;
    }
    // Relations can change after the toggle, so the right to repair is checked again before each
    // charge.
    std::erase_if(repairers_, [&](const ParticipantObject* p) { return !KeepsRepairer(entity, *p); });
    UpdateFlagTokens(entity);
    if (repairers_.empty()) {
        isFunded_ = false;
        return;
    }
    // Missing health is an error only here, once somebody is actually repairing.
    if (health_ == nullptr) throw NullReferenceError("A participant repair needs hit points to restore.");

    const int64_t max = health_->MaxHitPoints();
    const int64_t value = DescriptorValue(entity);
    const int64_t hp = std::min<int64_t>(Config().StepHitPoints, max - health_->HitPoints());
    // For 500 hit points of 40000, a value of 1000 and 20 percent this is 10000000 / 4000000 = 2
    // after truncation. The floor of 1 keeps small steps from being free.
    const int64_t cost = std::max<int64_t>(hp * value * Config().CostPercent / (max * 100), 1);
    const auto charge = static_cast<int32_t>(std::clamp<int64_t>(cost, 1, INT32_MAX));
    size_t paid = 0;
    for (ParticipantObject* repairer : repairers_) {
        ResourceAccount* account = AccountOf(*repairer);
        // Each repairer is charged the full amount, so more repairers pay more in total; one whose
        // payment fails stays listed but does not count for the bonus.
        if (account != nullptr && account->TakeCash(charge, true)) ++paid;
    }
    isFunded_ = paid > 0;
    if (paid == 0) {
        // An unpaid step is tried again on the second tick from now instead of after StepInterval.
        stepCountdown_ = 1;
        return;
    }
    const std::vector<int32_t>& bonuses = Config().SpeedBonuses;
    // The number who paid picks the bonus, not the number listed: with bonuses 100 and 150 and two
    // payers, 500 hit points become 750. The cost was taken before the bonus and does not grow
    // with it.
    const int64_t heal = hp * bonuses[std::min(paid, bonuses.size()) - 1] / 100;
    entity.ApplyDamage(&entity, DamageRecord(Config().RepairDamageKinds,
                                             static_cast<int32_t>(std::clamp<int64_t>(-heal, INT32_MIN, INT32_MAX))));
    if (health_->State() == DamageState::Intact) {
        // Every repairer still listed can earn the points, even one whose payment for this step
        // failed; the entity's owner earns none.
        for (ParticipantObject* repairer : repairers_)
            if (repairer != entity.Owner())
                if (ParticipantScore* score = ParticipantScore::Of(repairer)) score->Add(Config().RepairerBonusPoints);
        repairers_.clear();
        UpdateFlagTokens(entity);
        isFunded_ = false;
    } else {
        // This many ticks only count down, so with 24 the next step falls on the 25th tick.
        stepCountdown_ = Config().StepInterval;
    }
}

int32_t ParticipantRepair::SyncHash() const noexcept {
    uint32_t hash = 0;
    for (const ParticipantObject* repairer : repairers_) {
        const SimEntity* own = repairer->ParticipantEntity();
        // XOR makes the hash independent of the order of joining, and the unsigned product wraps
        // without undefined behaviour. A repairer without an entity adds 0.
        hash ^= (own != nullptr ? own->ID() : 0u) * 0x5670000u;
    }
    return static_cast<int32_t>(hash);
}

const TypeInfo& ParticipantRepair::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantRepair>("ParticipantRepair")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("SyncHash", &ParticipantRepair::SyncHash)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
