#pragma once

// The objectives of a participant, on its own entity (see
// IndexedEntryListConfig). Objective components and map scripts add entries
// and mark them completed or failed by index; an entry's index never
// changes. When every required entry is completed the participant's outcome
// observers hear that it won, when a required entry fails that it lost. The
// list, an outcome observer itself, then sets the outcome (for the allies
// as well with SharedOutcome), may spread the opposite to the enemies, and
// once no participant that takes part is undecided, ends the match after
// GameOverDelay milliseconds.
//
// A decided outcome is never changed here: only undecided participants
// take an outcome. The delayed end runs on each machine's own clock and
// only calls SimulationWorld::EndGame; it never touches synchronised state.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Participants/IndexedEntry.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"
#include "Veltor.Mods.Common/Participants/ObjectiveObservers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class IndexedEntryList final : public Object,
                               public WorldLoadedListener,
                               public CommandReceiver,
                               public ParticipantOutcomeObserver,
                               public SyncedComponent {
public:
    static constexpr std::string_view SurrenderCommand = "Surrender";
    static constexpr int32_t Undecided = 0;
    static constexpr int32_t Won = 1;
    static constexpr int32_t Lost = 2;

    using EntryAddedEvent = Event<ParticipantObject&, bool>;

    // The owner may be null (a list of no participant, which only keeps
    // entries).
    IndexedEntryList(const IndexedEntryListConfig* config, ParticipantObject* owner);

    const IndexedEntryListConfig& Config() const noexcept { return *config_; }
    ParticipantObject* Owner() const noexcept { return owner_; }
    const std::vector<IndexedEntry>& Entries() const noexcept { return entries_; }
    const std::vector<ParticipantObject*>& Allies() const noexcept { return allies_; }
    const std::vector<ParticipantObject*>& Enemies() const noexcept { return enemies_; }
    int32_t TeamOutcome() const noexcept { return teamOutcome_; }
    void SetTeamOutcome(int32_t value) noexcept { teamOutcome_ = value; }
    // Whether this list has posted the match's delayed end.
    bool GameOverQueued() const noexcept { return gameOverQueued_; }

    // Appends a pending entry, marks the participant as taking part in
    // objectives, raises EntryAdded, tells the entry observers of the
    // participant's entity; the new index.
    int32_t Insert(ParticipantObject& participant, std::string text, std::string kind, bool required, bool notify);
    // ArgumentOutOfRangeError for a negative index before anything changes;
    // an index at or past the end, or an entry already in that state (or
    // failed, for MarkCompleted), does nothing.
    void MarkCompleted(ParticipantObject& participant, int32_t index);
    void MarkFailed(ParticipantObject& participant, int32_t index);
    // Fails every pending entry, lowest index first.
    void FailAllPending(ParticipantObject& participant);

    EventHandlerId AddChangedHandler(EntryAddedEvent::Handler handler) { return entryAdded_.Add(std::move(handler)); }
    bool RemoveChangedHandler(EventHandlerId id) { return entryAdded_.Remove(id); }

    // The XOR of the entries' states.
    int32_t SyncHash() const noexcept;
    // Allies: the world's combatants the owner calls allied (itself among
    // them); enemies: those it calls enemies; both in participant order.
    void FixSides(SimulationWorld& world);

    void WorldLoaded(SimulationWorld& world) override { FixSides(world); }
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    void OnParticipantWon(ParticipantObject& participant) override;
    void OnParticipantLost(ParticipantObject& participant) override;
    // Posts the delayed end once every participant of the world is a
    // non-combatant, decided, or takes no part in objectives; at most once
    // for all the world's lists. The end asks again when it is due: one
    // that no longer holds is dropped, and a later check may post another.
    void CheckGameOver(ParticipantObject& participant);
    // Every participant of the world takes no part in the fighting, is
    // decided or has no entries.
    static bool MatchOver(const SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void EnsureSides(SimulationWorld& world);
    void SpreadOutcome(ParticipantObject& participant, int32_t outcome);
    // The list's own step on the participant's win or loss.
    void Decide(ParticipantObject& participant, int32_t outcome);

    const IndexedEntryListConfig* config_;
    ParticipantObject* owner_;
    std::vector<IndexedEntry> entries_;
    std::vector<ParticipantObject*> allies_;
    std::vector<ParticipantObject*> enemies_;
    EntryAddedEvent entryAdded_;
    // The delayed end holds it weakly: a list (and world) gone by then ends nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int32_t teamOutcome_ = Undecided;
    bool sidesFixed_ = false;
    bool gameOverQueued_ = false;
};

// The participant's list, or null when its entity has none.
IndexedEntryList* EntryListOf(const ParticipantObject* participant);

} // namespace Veltor::Common
