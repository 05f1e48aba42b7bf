/*
 * Settles one participant's objective and announces the result. Tick runs Evaluate at intervals;
 * Evaluate adds the entry to the IndexedEntryList, then marks it failed or completed from the
 * state of the participant's entities and opponents. OnSituationChanged settles the same entry by
 * score instead, and needs an earlier Evaluate to have added it. The win and loss callbacks do not
 * decide anything: they pass the outcome on and show the notices.
 */
#include "Veltor.Mods.Common/Participants/DefeatObjective.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Helpers/EntityQueries.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/Participants/ScoreRanking.h"
#include "Veltor.Mods.Common/Participants/VictoryRulesSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace {

// A world without a world entity or without a rules source counts as not using the alternative
// rules.
bool CountAllEntitiesOf(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    const VictoryRulesSource* rules =
        worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<VictoryRulesSource>();
    return rules != nullptr && rules->AlternativeVictoryRules();
}

ParticipantNotices* NoticesOf(const SimulationWorld& world) {
    SimEntity* worldEntity = world.WorldEntity();
    return worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<ParticipantNotices>();
}

} // namespace

std::unique_ptr<Object> DefeatObjectiveConfig::Create(EntityInitContext& context) const {
    // The counting rule is read once, here; a later change of the world's rules does not reach
    // this component.
    return std::make_unique<DefeatObjective>(this, context.Entity().Get<IndexedEntryList>(),
                                             CountAllEntitiesOf(context.World()));
}

const TypeInfo& DefeatObjectiveConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DefeatObjectiveConfig>("DefeatObjectiveConfig")
                                      .Base<ComponentConfig>()
                                      .Marker(DependsOnConfig::Of<IndexedEntryListConfig>())
                                      .Field("Text", &DefeatObjectiveConfig::Text)
                                      .Field("MessageDelay", &DefeatObjectiveConfig::MessageDelay)
                                      .Field("Silent", &DefeatObjectiveConfig::Silent)
                                      .Creatable();
    return info;
}

DefeatObjective::DefeatObjective(const DefeatObjectiveConfig* config, IndexedEntryList& list, bool countAllEntities)
    : config_(config), list_(&list), countAllEntities_(countAllEntities) {}

bool DefeatObjective::IsOpponent(const ParticipantObject& owner, const ParticipantObject& other) const {
    // The stance asked for is the other's toward the owner, not the reverse. Anything but Ally
    // makes an opponent, so a neutral participant has to lose as well.
    return !other.IsNonCombatant() && !other.Spectating() && other.StanceToward(&owner) != ParticipantRelation::Ally;
}

void DefeatObjective::Evaluate(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    // Once the outcome is decided, evaluation stops here and the entry is not touched again from
    // this method.
    if (owner == nullptr || owner->Outcome() != IndexedEntryList::Undecided || owner->IsNonCombatant()) return;
    // A negative index means no entry yet. The stored index stops later evaluations from inserting
    // a second one.
    if (entryIndex_ < 0) entryIndex_ = list_->Insert(*owner, config_->Text, std::string(ObjectiveKind), true, true);
    if (HasNoQualifyingEntities(*owner, countAllEntities_)) list_->MarkFailed(*owner, entryIndex_);
    // The opponents are gathered a single time, at the first evaluation that gets this far. Later
    // changes of stance or spectating do not alter the list. The separate flag is needed because
    // an empty list is a valid result that must not trigger another search.
    if (!opponentsChosen_) {
        opponentsChosen_ = true;
        for (ParticipantObject* p : entity.World().Participants())
            if (IsOpponent(*owner, *p)) opponents_.push_back(p);
    }
    // std::all_of is true for an empty range, so without the first test a participant with no
    // opponents would win at once.
    if (!opponents_.empty() && std::all_of(opponents_.begin(), opponents_.end(), [](const ParticipantObject* p) {
            return p->Outcome() == IndexedEntryList::Lost;
        }))
        list_->MarkCompleted(*owner, entryIndex_);
}

void DefeatObjective::OnSituationChanged(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    // Without an entry there is no index to mark, so a call before the first evaluation does
    // nothing.
    if (entryIndex_ < 0 || owner == nullptr) return;
    std::vector<ScoredParticipant> players;
    for (ParticipantObject* p : entity.World().Participants())
        if (!p->IsNonCombatant() && !p->Spectating() && p->Playable())
            players.push_back({p, ExperienceScore(*p), p->Team()});
    // The ranking covers the whole field, but the decision is for this owner alone; None leaves
    // the entry open.
    switch (DecideByScores(std::move(players), *owner, owner->Team())) {
    case ScoreDecision::None: break;
    case ScoreDecision::Wins: list_->MarkCompleted(*owner, entryIndex_); break;
    case ScoreDecision::Loses: list_->MarkFailed(*owner, entryIndex_); break;
    }
}

void DefeatObjective::Tick(SimEntity& entity) {
    // The countdown starts at 0, so the first tick takes it to -1 and evaluates. From 32 the next
    // 31 ticks return early and the 32nd evaluates.
    if (--countdown_ > 0) return;
    countdown_ = EvaluateInterval;
    Evaluate(entity);
}

void DefeatObjective::OnParticipantWon(ParticipantObject& participant) {
    // The participant's other entities hear of the win (its own entity's
    // observers have been told by the list).
    std::vector<std::pair<SimEntity*, ParticipantOutcomeObserver*>> observers;
    // Its own entity is left out below, or its observers, this component among them, would hear of
    // the win twice.
    const SimEntity* own = participant.ParticipantEntity();
    for (EntityComponentPair<ParticipantOutcomeObserver> pair :
         participant.World().Components().All<ParticipantOutcomeObserver>())
        if (pair.Entity != own && pair.Entity->Owner() == &participant)
            observers.emplace_back(pair.Entity, pair.Component);
    // Called after the walk over the component registry has ended, so an observer that adds or
    // removes components cannot disturb that iteration.
    for (auto& [e, observer] : observers) observer->OnParticipantWon(participant);
    Announce(participant, true);
}

void DefeatObjective::OnParticipantLost(ParticipantObject& participant) { Announce(participant, false); }

void DefeatObjective::Announce(ParticipantObject& participant, bool won) {
    if (config_->Silent) return;
    SimulationWorld& world = participant.World();
    ParticipantObject* local = world.LocalParticipant();
    // The text goes to the local participant whoever won or lost, unlike the delayed notice, which
    // plays just for the participant concerned. fmt::runtime is needed because the format string
    // is chosen at run time.
    if (ParticipantNotices* notices = NoticesOf(world); notices != nullptr && local != nullptr)
        notices->ShowTextNotification(
            *local, fmt::format(fmt::runtime(won ? WonMessage : LostMessage), participant.PlayerName()));
    QueueAfterDelay(config_->MessageDelay, [alive = std::weak_ptr<int>(alive_), p = &participant, won] {
        // Comes before any use of p: the raw pointer does not keep the participant alive, and an
        // expired token means that this component is gone.
        if (alive.lock() == nullptr) return;
        SimulationWorld& w = p->World();
        ParticipantNotices* notices = NoticesOf(w);
        // The world is asked again when the delay is over, because the local participant may have
        // changed since the notice was queued.
        if (notices == nullptr || w.LocalParticipant() != p) return;
        notices->PlayNotification(*p, NotificationChannel, won ? WonNotification : LostNotification, p->FactionName());
    });
}

const TypeInfo& DefeatObjective::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DefeatObjective>("DefeatObjective")
                                      .Interface<TickingComponent>()
                                      .Interface<ParticipantOutcomeObserver>()
                                      .Property("EntryIndex", &DefeatObjective::EntryIndex);
    return info;
}

} // namespace Veltor::Common
