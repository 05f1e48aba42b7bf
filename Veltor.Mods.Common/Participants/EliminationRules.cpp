/*
 * Answers questions about a participant's standing in the match and gives the won or lost notice
 * in two steps. QueueOutcomeNotice posts a task to the delayed queue that holds the participant's
 * own entity weakly; when due, the task finds the participant again through that entity and hands
 * it to GiveOutcomeNotice. That function tests the world and the local participant again, since
 * both may have changed during the delay.
 */
#include "Veltor.Mods.Common/Participants/EliminationRules.h"

#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"

#include <memory>

namespace Veltor::Common {

namespace {

constexpr std::string_view EliminationRulesNoticeChannel = "Speech";

} // namespace

bool IsEliminationEnemy(const SimEntity& entity, const ParticipantObject& participant) {
    return !participant.IsNonPlaying() && !participant.IsAlliedWith(entity.Owner());
}

bool IsStillPlaying(const ParticipantObject& participant) {
    return !participant.IsNonPlaying() && participant.Playable();
}

int32_t GroupNumberOf(const ParticipantObject& participant) {
    // Manager, session and client may each be null, and all three cases end in 0. A caller
    // therefore can't tell a participant without a client from one whose client holds 0.
    const WorldCommandManager* manager = participant.World().CommandManager();
    const SessionInfo* session = manager == nullptr ? nullptr : manager->Session();
    const SessionClient* client = session == nullptr ? nullptr : session->ClientWithIndex(participant.ClientIndex());
    return client == nullptr ? 0 : client->SlotValueB;
}

bool IsOwnedBy(const SimEntity& entity, const ParticipantObject& owner) { return entity.Owner() == &owner; }

// The texts are captured by reference and read when the notice is due, so they must outlive the
// delay. The settings are used during this call alone.
void QueueOutcomeNotice(ParticipantObject& participant, const IndexedEntryListConfig& texts, bool won,
                        const OutcomeNoticeSettings& settings, WorldStateTest worldTest) {
    if (settings.SuppressNotices) return;
    SimEntity* own = participant.ParticipantEntity();
    if (own == nullptr) return;
    // The participant is reached through its own entity: once that is gone,
    // so is the participant, and the notice is dropped.
    QueueAfterDelay(settings.NoticeDelay, [self = own->weak_from_this(), &texts, won, test = std::move(worldTest)] {
        const std::shared_ptr<SimEntity> entity = self.lock();
        if (entity == nullptr || entity->Destroyed() || entity->Owner() == nullptr) return;
        GiveOutcomeNotice(*entity->Owner(), texts, won, test);
    });
}

void GiveOutcomeNotice(ParticipantObject& participant, const IndexedEntryListConfig& texts, bool won,
                       const WorldStateTest& worldTest) {
    SimulationWorld& world = participant.World();
    // An empty test counts as passed. This and the local check come before the throws, so a
    // missing map, faction or notices component raises an error just for a notice that would
    // really be given.
    if (worldTest && !worldTest(world)) return;
    if (world.LocalParticipant() != &participant) return;
    if (world.Map() == nullptr) throw NullReferenceError("An outcome notice needs the world's map.");
    if (participant.FactionName().empty())
        throw NullReferenceError("An outcome notice needs the participant's faction.");
    SimEntity* worldEntity = world.WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (notices == nullptr) throw NullReferenceError("An outcome notice needs the world's notices.");
    const std::string& notification = won ? texts.WonNotification : texts.LostNotification;
    const std::string& text = won ? texts.WonText : texts.LostText;
    // Notification and text are independent: an empty one is skipped and the other is still given.
    if (!notification.empty())
        notices->PlayNotification(participant, EliminationRulesNoticeChannel, notification, participant.FactionName());
    if (!text.empty()) notices->ShowTextNotification(participant, text);
}

} // namespace Veltor::Common
