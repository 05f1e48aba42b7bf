/*
 * Keeps an owner's statistics in step with one entity's life. Key, value and the owner's
 * statistics are taken at creation; entering the world adds the value, leaving takes it off, and
 * an owner change moves it across. Two flags remember what is currently added, so that each
 * addition is undone once, whichever of death or removal comes first. Death also books losses for
 * the owner and kills for the attacker's owner.
 */
#include "Veltor.Mods.Common/Participants/StatisticsContribution.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Movement/MoverConfig.h"
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// An entity without a descriptor or a PriceConfig is worth 0; it still counts by number, but moves
// no value.
int32_t PriceOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    const PriceConfig* price = descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<PriceConfig>();
    return price == nullptr ? 0 : price->Cost;
}

// A configured key wins over the entity's type name, which lets several types share one count.
std::string KeyOf(const StatisticsContributionConfig& config, const SimEntity& entity) {
    if (config.StatisticsKey.has_value()) return *config.StatisticsKey;
    return entity.Descriptor() == nullptr ? std::string() : entity.Descriptor()->Name();
}

} // namespace

void StatisticsContributionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    // An unset key needs no check, as KeyOf then falls back to the descriptor's name. A set key is
    // lowered in place before the lookup, so KeyOf later returns the same spelling that was
    // checked here.
    if (!StatisticsKey.has_value()) return;
    // Entity types are named in lower case.
    StatisticsKey = AsciiLowerCase(*StatisticsKey);
    if (rules.Descriptors().TryGetValue(*StatisticsKey) == nullptr)
        throw ContentError(
            fmt::format("The statistics key '{}' of '{}' names no entity type.", *StatisticsKey, owner.Name));
}

std::unique_ptr<Object> StatisticsContributionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<StatisticsContribution>(this, context.Entity());
}

const TypeInfo& StatisticsContributionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StatisticsContributionConfig>("StatisticsContributionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("StatisticsKey", &StatisticsContributionConfig::StatisticsKey)
                                      .Field("CountsAsForce", &StatisticsContributionConfig::CountsAsForce)
                                      .Field("CountsAsHolding", &StatisticsContributionConfig::CountsAsHolding)
                                      .Creatable();
    return info;
}

// The value is fixed here, so what is subtracted later equals what was added. The statistics may
// be null, and each use tests for that.
StatisticsContribution::StatisticsContribution(const StatisticsContributionConfig* config, const SimEntity& entity)
    : config_(config), key_(KeyOf(*config, entity)), statistics_(ParticipantStatistics::Of(entity.Owner())),
      value_(PriceOf(entity)) {}

void StatisticsContribution::OnEnterWorld(SimEntity&) {
    // The flag is set even when the owner keeps no statistics, so that a later change to an owner
    // that does adds the entity there.
    forceAdded_ = config_->CountsAsForce;
    if (forceAdded_ && statistics_ != nullptr) {
        statistics_->ForceValue += value_;
        statistics_->ForceType(key_).Fielded += 1;
    }
    holdingAdded_ = config_->CountsAsHolding;
    if (holdingAdded_ && statistics_ != nullptr) statistics_->HoldingsValue += value_;
}

// Clearing each flag makes a second call do nothing. That is needed because OnDestroyed calls this
// on death and the removal from the world calls it again.
void StatisticsContribution::OnLeaveWorld(SimEntity&) {
    if (forceAdded_) {
        forceAdded_ = false;
        if (statistics_ != nullptr) {
            statistics_->ForceValue -= value_;
            statistics_->ForceType(key_).Fielded -= 1;
        }
    }
    if (holdingAdded_) {
        holdingAdded_ = false;
        if (statistics_ != nullptr) statistics_->HoldingsValue -= value_;
    }
}

// Works from the stored statistics, not the old owner passed in. An entity worth 800 takes 800
// from the old force value and adds 800 to the new. Outside the world both flags are false and
// nothing moves, but the stored pointer still has to follow the owner for the next entry.
void StatisticsContribution::HandleOwnerChange(SimEntity&, ParticipantObject*, ParticipantObject* newOwner) {
    ParticipantStatistics* target = ParticipantStatistics::Of(newOwner);
    if (forceAdded_) {
        if (statistics_ != nullptr) {
            statistics_->ForceValue -= value_;
            statistics_->ForceType(key_).Fielded -= 1;
        }
        if (target != nullptr) {
            target->ForceValue += value_;
            target->ForceType(key_).Fielded += 1;
        }
    }
    if (holdingAdded_) {
        if (statistics_ != nullptr) statistics_->HoldingsValue -= value_;
        if (target != nullptr) target->HoldingsValue += value_;
    }
    statistics_ = target;
}

void StatisticsContribution::OnDestroyed(SimEntity& entity, SimEntity* attacker) {
    const ParticipantObject* owner = entity.Owner();
    // A decided owner's records stay as they are here; the flags also stay set, so the removal
    // from the world still takes the value off. An unowned entity passes on, since its killer can
    // still earn credit.
    if (owner != nullptr && owner->Outcome() != 0) return;
    OnLeaveWorld(entity);
    if (statistics_ != nullptr) statistics_->ValueLost += value_;
    // A self-inflicted death stops after the lost value, before the counts by kind.
    if (attacker == &entity) return;
    // Without a killer (or one whose owner keeps no statistics) only the
    // loss counts.
    ParticipantStatistics* killer = attacker == nullptr ? nullptr : ParticipantStatistics::Of(attacker->Owner());
    // An unowned victim is credited to the killer; one owned by a non-combatant is not.
    const bool credited = owner == nullptr || !owner->IsNonCombatant();
    const EntityDescriptor* descriptor = entity.Descriptor();
    // The structure test comes first, so an entity with both configs counts as a structure.
    if (descriptor != nullptr && descriptor->HasConfig<StructureConfig>()) {
        if (killer != nullptr && credited) killer->StructuresDestroyed += 1;
        if (statistics_ != nullptr) statistics_->StructuresLost += 1;
    } else if (descriptor != nullptr && descriptor->HasConfig<MoverConfig>()) {
        if (killer != nullptr && credited) killer->MobilesDestroyed += 1;
        if (statistics_ != nullptr) statistics_->MobilesLost += 1;
    }
    if (killer != nullptr && credited) killer->ValueDestroyed += value_;
}

void StatisticsContribution::OnKilled(SimEntity& entity, const DamageEvent& event) {
    OnDestroyed(entity, event.Attacker);
}

const TypeInfo& StatisticsContribution::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StatisticsContribution>("StatisticsContribution")
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<DeathListener>();
    return info;
}

} // namespace Veltor::Common
