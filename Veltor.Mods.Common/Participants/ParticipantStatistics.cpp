/*
 * Collects a participant's match statistics and samples its income and force over time. OnCreated
 * must run first: it finds the account and the score source on the same entity and subscribes to
 * the end of the match and to commands. From then on Tick drives both the sampled series and the
 * sliding income window, while commands arrive through AcceptsCommand. Score reads the experience
 * total on demand and stores nothing.
 */
#include "Veltor.Mods.Common/Participants/ParticipantStatistics.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantStatisticsConfig::Create(EntityInitContext&) const {
    return std::make_unique<ParticipantStatistics>();
}

const TypeInfo& ParticipantStatisticsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantStatisticsConfig>("ParticipantStatisticsConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

ParticipantStatistics::ParticipantStatistics() {
    // Room for 100 samples at 30 seconds each, or 50 minutes of game time, before the vectors have
    // to grow.
    incomeSamples_.reserve(100);
    forceSamples_.reserve(100);
}

ParticipantStatistics* ParticipantStatistics::Of(const ParticipantObject* participant) {
    const SimEntity* entity = participant == nullptr ? nullptr : participant->ParticipantEntity();
    return entity == nullptr ? nullptr : entity->GetOrDefault<ParticipantStatistics>();
}

// A key is looked up in the rules only once; later calls return the stored record. Before
// OnCreated, or for a key the rules don't know, the record is still made and stored, with a null
// descriptor.
ForceTypeRecord& ParticipantStatistics::ForceType(const std::string& key) {
    if (ForceTypeRecord* found = forceTypes_.Find(key)) return *found;
    const ReadOnlyLookup* rules = entity_ == nullptr ? nullptr : entity_->World().EntityDescriptors();
    const EntityDescriptor* descriptor = rules == nullptr ? nullptr : rules->TryGetValue(key);
    const ParticipantObject* owner = entity_ == nullptr ? nullptr : entity_->Owner();
    return forceTypes_.Set(key, ForceTypeRecord(descriptor, owner, rules));
}

void ParticipantStatistics::OnCreated(SimEntity& entity) {
    entity_ = &entity;
    account_ = entity.GetOrDefault<ResourceAccount>();
    scoreSource_ = entity.GetOrDefault<ParticipantExperience>();
    // Without an account the income series counts as stopped from the start, so neither
    // SampleSeries nor OnMatchEnd adds to it.
    incomeSeriesStopped_ = account_ == nullptr;
    SimulationWorld& world = entity.World();
    // An ID of 0 means not subscribed; the check prevents a second subscription, which would add
    // the closing samples twice.
    if (gameOverId_ == 0) gameOverId_ = world.GameOverCallback().Add([this] { OnMatchEnd(*entity_); });
    if (!validatorAdded_) {
        validatorAdded_ = true;
        // The world's list holds it without owning it: the participant's
        // entity, which owns this component, lives as long as the world.
        world.AddCommandValidator(std::shared_ptr<CommandValidator>(std::shared_ptr<void>(), this));
    }
}

void ParticipantStatistics::Disposing(SimEntity& entity) {
    if (gameOverId_ != 0) entity.World().GameOverCallback().Remove(gameOverId_);
    gameOverId_ = 0;
}

void ParticipantStatistics::SampleSeries(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    const bool decided = owner != nullptr && owner->Outcome() != 0;
    if (!forceSeriesStopped_) {
        // Both conditions are needed: a zero before the decision is recorded as a real value, and
        // a decided participant that still has force goes on being sampled. Once set, the stop
        // flag is never cleared here.
        if (ForceValue == 0 && decided)
            forceSeriesStopped_ = true;
        else
            forceSamples_.push_back(ForceValue);
    }
    if (!incomeSeriesStopped_) {
        if (incomeLastMinute_ == 0 && decided)
            incomeSeriesStopped_ = true;
        else
            incomeSamples_.push_back(incomeLastMinute_);
    }
}

void ParticipantStatistics::Tick(SimEntity& entity) {
    const SimulationWorld& world = entity.World();
    const int32_t frameMs = world.Timestep();
    ++sampleTicks_;
    // True from exactly 30000 ms on: with a timestep of 40 ms, the 750th tick gives 30000 > 29999
    // and takes a sample.
    if (sampleTicks_ * frameMs > SeriesInterval - 1) {
        sampleTicks_ = 0;
        SampleSeries(entity);
    }
    // The series above still need sampling without an account, so this check comes after them.
    if (account_ == nullptr) return;
    const int32_t elapsed = frameMs * (world.FrameNumber() - lastSampleFrame_);
    if (elapsed > WindowInterval - 1) {
        lastSampleFrame_ = world.FrameNumber();
        int32_t dropped = 0;
        // Until 60 totals are stored nothing is dropped, and the income is everything earned so
        // far. After that the front is the total taken 60 samples earlier: with 5000 earned now
        // and 4200 then, the income is 800.
        if (earnedWindow_.size() >= WindowLength) {
            dropped = earnedWindow_.front();
            earnedWindow_.pop_front();
        }
        // Has to come before the new income is computed: the old value becomes the starting point
        // from which IncomeShown moves during the next second.
        previousIncome_ = IncomeShown = incomeLastMinute_;
        incomeLastMinute_ = account_->Earned() - dropped;
        earnedWindow_.push_back(account_->Earned());
    } else {
        // Multiplies before dividing to keep the fraction: from 100 to 200 after 400 ms it shows
        // 100 + 100 * 400 / 1000 = 140.
        IncomeShown = previousIncome_ + (incomeLastMinute_ - previousIncome_) * elapsed / WindowInterval;
    }
}

void ParticipantStatistics::OnCommand(const CommandRecord& command) {
    if (command.Name() != UncountedCommand) ++CommandsIssued;
}

void ParticipantStatistics::CountCommand(const CommandRecord& command) {
    const SimEntity* subject = command.Subject().get();
    // The null check on the subject's owner keeps two missing owners from comparing as equal and
    // being counted.
    if (entity_ != nullptr && subject != nullptr && subject->Owner() != nullptr && subject->Owner() == entity_->Owner())
        OnCommand(command);
}

bool ParticipantStatistics::AcceptsCommand(const CommandRecord& record, SimulationWorld&, FrameCommandManager&,
                                           int32_t) {
    // Validation serves here only as a way to see commands; the answer is true whether or not the
    // command was counted.
    CountCommand(record);
    return true;
}

void ParticipantStatistics::OnMatchEnd(SimEntity&) {
    // Adds the closing values regardless of how long ago the last regular sample was taken.
    if (!forceSeriesStopped_) forceSamples_.push_back(ForceValue);
    if (!incomeSeriesStopped_) incomeSamples_.push_back(incomeLastMinute_);
}

int32_t ParticipantStatistics::Score() const { return scoreSource_ == nullptr ? 0 : scoreSource_->Total(); }

const TypeInfo& ParticipantStatistics::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantStatistics>("ParticipantStatistics")
                                      .Interface<CreatedListener>()
                                      .Interface<TickingComponent>()
                                      .Interface<EntityDisposingListener>()
                                      .Property("IncomeLastMinute", &ParticipantStatistics::IncomeLastMinute,
                                                &ParticipantStatistics::SetIncomeLastMinute)
                                      .Property("Score", &ParticipantStatistics::Score);
    return info;
}

} // namespace Veltor::Common
