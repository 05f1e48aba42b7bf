#pragma once

// The participant tests of the elimination objective, and the won and lost
// notices its owner hears a little after the outcome. The notices run from
// the game thread's delayed queue: by then the participant may be gone, no
// longer the local one, or its world past the point of telling it; they
// then do nothing.

#include <cstdint>
#include <functional>

namespace Veltor {
class ParticipantObject;
class SimEntity;
class SimulationWorld;
}

namespace Veltor::Common {

class IndexedEntryListConfig;

// Still playing and not allied with the entity's owner (as the participant
// sees it).
bool IsEliminationEnemy(const SimEntity& entity, const ParticipantObject& participant);
// Still playing and in a slot of the match.
bool IsStillPlaying(const ParticipantObject& participant);
// The team of the participant's client in the match setup; 0 without one.
int32_t GroupNumberOf(const ParticipantObject& participant);
bool IsOwnedBy(const SimEntity& entity, const ParticipantObject& owner);

struct OutcomeNoticeSettings {
    bool SuppressNotices = false;
    // Milliseconds of the game thread's delayed queue.
    int32_t NoticeDelay = 1500;
};

// Whether the participant's world may still tell of outcomes.
using WorldStateTest = std::function<bool(const SimulationWorld& world)>;

// Queues the notice unless the settings suppress it.
void QueueOutcomeNotice(ParticipantObject& participant, const IndexedEntryListConfig& texts, bool won,
                        const OutcomeNoticeSettings& settings, WorldStateTest worldTest);
// What the queued notice does: for the local participant of a world that
// passes the test, the won (or lost) notification and text. A world
// without a map, a participant without a faction or a world without its
// notices component is a NullReferenceError.
void GiveOutcomeNotice(ParticipantObject& participant, const IndexedEntryListConfig& texts, bool won,
                       const WorldStateTest& worldTest);

} // namespace Veltor::Common
