/*
 * Decides a match by how much of the world's providers one side holds. Tick registers the
 * objective, checks elimination on both sides, then runs a countdown while the allied share is
 * reached; DecideByScore settles the same objective by experience when the deadline comes. Both
 * report through the IndexedEntryList, and the outcome calls come back as OnParticipantWon and
 * OnParticipantLost, which pass on a loss and announce the result. The objective id ties these
 * steps together: until a first Tick has set it, the deadline decision does nothing.
 */
#include "Veltor.Mods.Common/Participants/ShareOfProviders.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Participants/EliminationRules.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/ScoreRanking.h"
#include "Veltor.Mods.Common/Participants/ShareProvider.h"
#include "Veltor.Mods.Common/Participants/VictoryRulesSource.h"

#include <utility>

namespace Veltor::Common {

namespace {

bool CountAllKeepersOf(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    const VictoryRulesSource* rules =
        worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<VictoryRulesSource>();
    return rules != nullptr && rules->AlternativeVictoryRules();
}

// The participants still playing that count for victory, and those among
// them that have just won: the participants are decided one after the
// other, and a winner that dropped out would leave the field to the next
// best, who would then win as well.
bool RankedByScore(const ParticipantObject& participant) {
    // Participants still playing pass at once; a decided one must be a playable, non-spectating
    // winner, so losers drop out of the ranking.
    if (IsStillPlaying(participant)) return true;
    return participant.Playable() && !participant.Spectating() && participant.Outcome() == IndexedEntryList::Won;
}

} // namespace

// Get fetches the list from the same entity, which is why StaticType declares a dependency on
// IndexedEntryListConfig. The victory rules are read here once, so a later change to them does not
// reach an existing component.
std::unique_ptr<Object> ShareOfProvidersConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ShareOfProviders>(this, context.World(), context.Entity().Owner(),
                                              context.Entity().Get<IndexedEntryList>(),
                                              CountAllKeepersOf(context.World()));
}

const TypeInfo& ShareOfProvidersConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ShareOfProvidersConfig>("ShareOfProvidersConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<IndexedEntryListConfig>())
                                      .Field("Text", &ShareOfProvidersConfig::Text)
                                      .Field("HoldTicks", &ShareOfProvidersConfig::HoldTicks)
                                      .Field("ResetWhenLost", &ShareOfProvidersConfig::ResetWhenLost)
                                      .Field("Percent", &ShareOfProvidersConfig::Percent)
                                      .Field("NoticeDelay", &ShareOfProvidersConfig::NoticeDelay)
                                      .Field("Quiet", &ShareOfProvidersConfig::Quiet)
                                      .Creatable();
    return info;
}

// The countdown starts full, so config must not be null. The list is kept by address and is not
// owned.
ShareOfProviders::ShareOfProviders(const ShareOfProvidersConfig* config, SimulationWorld& world,
                                   ParticipantObject* participant, IndexedEntryList& list, bool countAllKeepers)
    : config_(config), world_(&world), participant_(participant), list_(&list), countdown_(config->HoldTicks),
      countAllKeepers_(countAllKeepers) {}

std::vector<SimEntity*> ShareOfProviders::Providers() const {
    std::vector<SimEntity*> providers;
    for (EntityComponentPair<ShareProvider> pair : world_->Components().All<ShareProvider>())
        providers.push_back(pair.Entity);
    return providers;
}

// Counted afresh on every call, owned or not, so a provider that leaves the registry lowers the
// total, and with it the number a side needs, from the next call on.
int32_t ShareOfProviders::ProviderCount() const {
    int32_t count = 0;
    for ([[maybe_unused]] EntityComponentPair<ShareProvider> pair : world_->Components().All<ShareProvider>()) ++count;
    return count;
}

int32_t ShareOfProviders::AlliedProviderCount() const {
    const ParticipantObject* participant = participant_;
    int32_t count = 0;
    for (EntityComponentPair<ShareProvider> pair : world_->Components().All<ShareProvider>()) {
        // The stance is asked of the provider's owner toward this participant, not the other way
        // round, which matters if two participants regard each other differently.
        const ParticipantObject* owner = pair.Entity->Owner();
        if (owner != nullptr && owner->StanceToward(participant) == ParticipantRelation::Ally) ++count;
    }
    return count;
}

// The division truncates, which rounds the needed number down: with 5 providers and 50 percent,
// 250 / 100 gives 2, so two allied providers are enough. With no providers the test reads 0 >= 0
// and holds, so Tick rules that case out before asking.
bool ShareOfProviders::ReachesPercent() const {
    return AlliedProviderCount() >= ProviderCount() * config_->Percent / 100;
}

// Runs the checks in a fixed order: objective first, since the marks below need its id, then
// elimination, then the share. Marking does not end the tick; the later checks still run, and the
// guard at the top stops the next tick once the outcome is decided.
void ShareOfProviders::Tick(SimEntity& entity) {
    ParticipantObject* participant = participant_;
    if (participant == nullptr || participant->Outcome() != IndexedEntryList::Undecided || participant->IsNonPlaying())
        return;
    // A negative id means not yet registered. Insert runs once, and later ticks reuse the id it
    // returned.
    if (objectiveId_ < 0)
        objectiveId_ = list_->Insert(*participant, config_->Text, std::string(ObjectiveKind), true, true);

    if (HasNoQualifyingEntities(*participant, countAllKeepers_)) list_->MarkFailed(*participant, objectiveId_);

    // allLost starts true and is cleared by the first opponent that has not lost. When no
    // participant passes IsEliminationEnemy it stays true, and the objective is completed straight
    // away.
    bool allLost = true;
    bool anyWon = false;
    for (const ParticipantObject* other : entity.World().Participants()) {
        if (!IsEliminationEnemy(entity, *other)) continue;
        allLost = allLost && other->Outcome() == IndexedEntryList::Lost;
        anyWon = anyWon || other->Outcome() == IndexedEntryList::Won;
    }
    if (allLost) {
        list_->MarkCompleted(*participant, objectiveId_);
        if (anyWon) list_->MarkFailed(*participant, objectiveId_);
    } else if (anyWon) {
        list_->MarkFailed(*participant, objectiveId_);
    }

    // Without this return a world that has no providers would count as a reached share and run the
    // countdown down.
    if (ProviderCount() < 1) return;
    if (ReachesPercent()) {
        // With HoldTicks at 7500 the first tick holding the share leaves 7499, and the 7500th
        // reaches 0 and completes the objective. A tick without the share refills the countdown if
        // ResetWhenLost is set, else leaves it where it stands.
        if (--countdown_ == 0) list_->MarkCompleted(*participant, objectiveId_);
    } else if (countdown_ != 0 && config_->ResetWhenLost) {
        countdown_ = config_->HoldTicks;
    }
}

void ShareOfProviders::DecideByScore(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    if (objectiveId_ < 0 || owner == nullptr) return;
    // The field is built in the world's participant order, which has to be kept because ties go to
    // the first in order.
    std::vector<ScoredParticipant> field;
    for (ParticipantObject* p : entity.World().Participants())
        if (RankedByScore(*p)) field.push_back({p, ExperienceScore(*p), GroupNumberOf(*p)});
    switch (DecideByScores(std::move(field), *owner, GroupNumberOf(*owner))) {
    // No decision leaves the objective as it was.
    case ScoreDecision::None: break;
    case ScoreDecision::Wins: list_->MarkCompleted(*owner, objectiveId_); break;
    case ScoreDecision::Loses: list_->MarkFailed(*owner, objectiveId_); break;
    }
}

void ShareOfProviders::OnParticipantLost(ParticipantObject& participant) {
    // The participant's own entity has heard it from the list already.
    std::vector<ParticipantOutcomeObserver*> observers;
    const SimEntity* own = participant.ParticipantEntity();
    for (EntityComponentPair<ParticipantOutcomeObserver> pair :
         participant.World().Components().All<ParticipantOutcomeObserver>())
        if (pair.Entity != own && pair.Entity->Owner() == &participant) observers.push_back(pair.Component);
    for (ParticipantOutcomeObserver* observer : observers) observer->OnParticipantLost(participant);
    Announce(participant, false);
}

void ShareOfProviders::OnParticipantWon(ParticipantObject& participant) { Announce(participant, true); }

// The line is logged at once, while the notice is queued with NoticeDelay. Quiet drops both, but
// OnParticipantLost has told the other observers by then.
void ShareOfProviders::Announce(ParticipantObject& participant, bool won) {
    if (config_->Quiet) return;
    NotificationLog::AddFormattedLine(won ? WonLine : LostLine, LineSubject, participant.PlayerName());
    OutcomeNoticeSettings settings;
    settings.NoticeDelay = config_->NoticeDelay;
    QueueOutcomeNotice(participant, list_->Config(), won, settings, {});
}

const TypeInfo& ShareOfProviders::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ShareOfProviders>("ShareOfProviders")
                                      .Interface<TickingComponent>()
                                      .Interface<ParticipantOutcomeObserver>()
                                      .Interface<MatchDeadlineListener>()
                                      .Property("Countdown", &ShareOfProviders::Countdown)
                                      .Property("ObjectiveId", &ShareOfProviders::ObjectiveId);
    return info;
}

} // namespace Veltor::Common
