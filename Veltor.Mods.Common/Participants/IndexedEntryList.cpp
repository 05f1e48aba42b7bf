/*
 * Keeps a participant's objectives and turns their states into the match's outcome. MarkCompleted
 * and MarkFailed change an entry, tell the entry observers, and on a deciding change tell the
 * outcome observers, among them the list itself. Its Decide step then sets outcomes for the
 * participant or its team, may carry them over to the enemies' lists, and asks CheckGameOver
 * whether the match can end. Observers may call back into the list while this runs, so states are
 * set before anyone is told.
 */
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Gathered first: an observer may add components' work that changes the registry.
template <class T>
std::vector<T*> ComponentsOfEntityOf(const ParticipantObject& participant) {
    std::vector<T*> found;
    if (const SimEntity* entity = participant.ParticipantEntity())
        for (T& c : entity->All<T>()) found.push_back(&c);
    return found;
}

void CheckIndex(int32_t index) {
    // Tested before the callers cast to size_t: there -1 would become a huge number and be ignored
    // like an index past the end.
    if (index < 0)
        throw ArgumentOutOfRangeError(fmt::format("An objective index cannot be negative; it was {}.", index), "index");
}

} // namespace

IndexedEntryList* EntryListOf(const ParticipantObject* participant) {
    const SimEntity* entity = participant == nullptr ? nullptr : participant->ParticipantEntity();
    return entity == nullptr ? nullptr : entity->GetOrDefault<IndexedEntryList>();
}

std::unique_ptr<Object> IndexedEntryListConfig::Create(EntityInitContext& context) const {
    return std::make_unique<IndexedEntryList>(this, context.Entity().Owner());
}

const TypeInfo& IndexedEntryListConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<IndexedEntryListConfig>("IndexedEntryListConfig")
                                      .Base<ComponentConfig>()
                                      .Field("SharedOutcome", &IndexedEntryListConfig::SharedOutcome)
                                      .Field("EnemiesGetOpposite", &IndexedEntryListConfig::EnemiesGetOpposite)
                                      .Field("GameOverDelay", &IndexedEntryListConfig::GameOverDelay)
                                      .Field("WonNotification", &IndexedEntryListConfig::WonNotification)
                                      .Field("WonText", &IndexedEntryListConfig::WonText)
                                      .Field("LostNotification", &IndexedEntryListConfig::LostNotification)
                                      .Field("LostText", &IndexedEntryListConfig::LostText)
                                      .Creatable();
    return info;
}

IndexedEntryList::IndexedEntryList(const IndexedEntryListConfig* config, ParticipantObject* owner)
    : config_(config), owner_(owner) {}

int32_t IndexedEntryList::Insert(ParticipantObject& participant, std::string text, std::string kind, bool required,
                                 bool notify) {
    // Taken before the entry is appended, so it is the new entry's position: with two entries
    // present the new one gets 2. It stays right even if a handler or observer inserts more
    // entries below.
    const auto index = static_cast<int32_t>(entries_.size());
    // From its first objective on, the match waits for the participant's outcome.
    participant.SetHasEntries(true);
    entries_.push_back(IndexedEntry{std::move(text), std::move(kind), required, IndexedEntry::Pending});
    entryAdded_.Raise(participant, notify);
    for (ObjectiveEntryObserver* o : ComponentsOfEntityOf<ObjectiveEntryObserver>(participant))
        o->OnEntryAdded(participant, index);
    return index;
}

void IndexedEntryList::MarkCompleted(ParticipantObject& participant, int32_t index) {
    CheckIndex(index);
    if (static_cast<std::size_t>(index) >= entries_.size()) return;
    IndexedEntry& entry = entries_[static_cast<std::size_t>(index)];
    // A failed entry is not pending either, so it can't be completed afterwards.
    if (entry.State != IndexedEntry::Pending) return;
    entry.State = IndexedEntry::Completed;
    const bool required = entry.Required; // observers may insert, moving the entries
    for (ObjectiveEntryObserver* o : ComponentsOfEntityOf<ObjectiveEntryObserver>(participant))
        o->OnEntryCompleted(participant, index);
    if (!required) return;
    // Read after the observers ran, so a change they made counts. Optional entries don't hold up
    // the win: with entries 0 and 1 required and 2 optional, completing 0 returns here, and
    // completing 1 wins while 2 is still pending.
    for (const IndexedEntry& e : entries_)
        if (e.Required && e.State != IndexedEntry::Completed) return;
    for (ParticipantOutcomeObserver* o : ComponentsOfEntityOf<ParticipantOutcomeObserver>(participant))
        o->OnParticipantWon(participant);
    // Decide may already have made this check; gameOverQueued_ keeps a repeated one from posting a
    // second end.
    CheckGameOver(participant);
}

void IndexedEntryList::MarkFailed(ParticipantObject& participant, int32_t index) {
    CheckIndex(index);
    if (static_cast<std::size_t>(index) >= entries_.size()) return;
    IndexedEntry& entry = entries_[static_cast<std::size_t>(index)];
    // A completed entry passes this test and can still fail. Each further required entry that
    // fails reports the loss again; SpreadOutcome then leaves the decided outcome alone.
    if (entry.State == IndexedEntry::Failed) return;
    entry.State = IndexedEntry::Failed;
    const bool required = entry.Required;
    for (ObjectiveEntryObserver* o : ComponentsOfEntityOf<ObjectiveEntryObserver>(participant))
        o->OnEntryFailed(participant, index);
    if (!required) return;
    for (ParticipantOutcomeObserver* o : ComponentsOfEntityOf<ParticipantOutcomeObserver>(participant))
        o->OnParticipantLost(participant);
    CheckGameOver(participant);
}

void IndexedEntryList::FailAllPending(ParticipantObject& participant) {
    // By index: an observer may add entries, which are then failed as well.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].State == IndexedEntry::Pending) MarkFailed(participant, static_cast<int32_t>(i));
}

// Pending entries add nothing and the order doesn't matter: states 1, 2 and 1 give 2.
int32_t IndexedEntryList::SyncHash() const noexcept {
    int32_t hash = 0;
    for (const IndexedEntry& e : entries_) hash ^= e.State;
    return hash;
}

// May run more than once, so both lists are rebuilt from empty. A combatant that is neither allied
// nor an enemy lands in neither. Without an owner the sides count as fixed and stay empty.
void IndexedEntryList::FixSides(SimulationWorld& world) {
    sidesFixed_ = true;
    allies_.clear();
    enemies_.clear();
    if (owner_ == nullptr) return;
    for (ParticipantObject* p : world.Participants()) {
        if (p->IsNonCombatant()) continue;
        if (owner_->IsAlliedWith(p))
            allies_.push_back(p);
        else if (owner_->StanceToward(p) == ParticipantRelation::Enemy)
            enemies_.push_back(p);
    }
}

// An outcome may be decided before WorldLoaded has run. With no allies gathered, Decide's loop
// over the team would set no outcome at all.
void IndexedEntryList::EnsureSides(SimulationWorld& world) {
    if (!sidesFixed_) FixSides(world);
}

void IndexedEntryList::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // Surrender has no outcome of its own: the loss follows from the required entries among those
    // that FailAllPending fails.
    if (command.Name() != SurrenderCommand || entity.Owner() == nullptr) return;
    FailAllPending(*entity.Owner());
}

void IndexedEntryList::SpreadOutcome(ParticipantObject& participant, int32_t outcome) {
    // The first outcome stands. This also stops outcomes that come back from the enemies' lists
    // when those spread the opposite in turn.
    if (participant.Outcome() != Undecided) return;
    participant.SetOutcome(outcome);
    participant.World().NotifyOutcome(participant);
}

void IndexedEntryList::OnParticipantWon(ParticipantObject& participant) { Decide(participant, Won); }

void IndexedEntryList::OnParticipantLost(ParticipantObject& participant) { Decide(participant, Lost); }

void IndexedEntryList::Decide(ParticipantObject& participant, int32_t outcome) {
    EnsureSides(participant.World());
    if (config_->SharedOutcome) {
        // A team wins once every member's list has won, and loses as soon as
        // one member's list has lost. An ally without a list has done neither.
        teamOutcome_ = outcome;
        const auto listSays = [outcome](const ParticipantObject* ally) {
            const IndexedEntryList* list = EntryListOf(ally);
            return list != nullptr && list->TeamOutcome() == outcome;
        };
        const bool decided = outcome == Won ? std::all_of(allies_.begin(), allies_.end(), listSays)
                                            : std::any_of(allies_.begin(), allies_.end(), listSays);
        if (!decided) {
            CheckGameOver(participant);
            return;
        }
        for (ParticipantObject* ally : allies_) SpreadOutcome(*ally, outcome);
    } else {
        SpreadOutcome(participant, outcome);
    }
    if (config_->EnemiesGetOpposite)
        for (ParticipantObject* enemy : enemies_) {
            // A loss makes the enemies winners directly. A win instead fails the enemies' pending
            // entries, so that their loss runs through their own lists and observers; an enemy
            // without a list is left as it is. The calls back and forth end because an entry is
            // marked failed before its observers hear of it.
            if (outcome == Lost)
                SpreadOutcome(*enemy, Won);
            else if (IndexedEntryList* list = EntryListOf(enemy))
                list->FailAllPending(*enemy);
        }
    CheckGameOver(participant);
}

bool IndexedEntryList::MatchOver(const SimulationWorld& world) {
    // Participants without entries are passed over, so a world in which nobody has objectives
    // counts as over.
    for (const ParticipantObject* p : world.Participants())
        if (!p->IsNonCombatant() && p->Outcome() == Undecided && p->HasEntries()) return false;
    return true;
}

void IndexedEntryList::CheckGameOver(ParticipantObject& participant) {
    SimulationWorld& world = participant.World();
    if (!MatchOver(world)) return;
    // Each participant may have its own list, so all of them are searched for an end already
    // posted. The list's own flag is tested as well, in case no participant of the world leads to
    // this list.
    for (const ParticipantObject* p : world.Participants())
        if (const IndexedEntryList* list = EntryListOf(p); list != nullptr && list->GameOverQueued()) return;
    if (gameOverQueued_) return;
    gameOverQueued_ = true;
    QueueAfterDelay(config_->GameOverDelay, [this, alive = std::weak_ptr<int>(alive_), w = &world] {
        // Must come first: this and the world pointer are used only once the list is known to
        // exist.
        if (alive.lock() == nullptr) return;
        // A participant decided in the tick in which the others' objectives
        // are first given (one that owns nothing, say) found them without
        // entries: the match goes on when they have got theirs since.
        if (!MatchOver(*w)) {
            // Left set, the flag would make every later CheckGameOver return early, and the match
            // could not end.
            gameOverQueued_ = false;
            return;
        }
        w->EndGame();
    });
}

// TeamOutcome has a setter here, while SyncHash is read-only because it is computed from the
// entries.
const TypeInfo& IndexedEntryList::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<IndexedEntryList>("IndexedEntryList")
            .Interface<WorldLoadedListener>()
            .Interface<CommandReceiver>()
            .Interface<ParticipantOutcomeObserver>()
            .Interface<SyncedComponent>()
            .Property("TeamOutcome", &IndexedEntryList::TeamOutcome, &IndexedEntryList::SetTeamOutcome)
            .Property("SyncHash", &IndexedEntryList::SyncHash)
            .Synced();
    return info;
}

} // namespace Veltor::Common
