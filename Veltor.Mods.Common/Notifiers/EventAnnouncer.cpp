/*
 * Gives a notice when the entity enters the world, choosing the recipient and the voice
 * separately. AddedToWorld leads straight to OnEvent, which holds the checks.
 */
#include "Veltor.Mods.Common/Notifiers/EventAnnouncer.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

namespace Veltor::Common {

void EventAnnouncer::OnEvent(SimEntity& entity) {
    if (IsDisabled()) return;
    SimulationWorld& world = entity.World();
    ParticipantObject* local = world.LocalParticipant();
    if (local == nullptr || local->IsNonPlaying()) return;
    ParticipantObject* owner = entity.Owner();
    // With NotifyLocalParticipant an ownerless entity is still announced; without it there is
    // nobody to tell and the next check stops.
    ParticipantObject* recipient = Config().NotifyLocalParticipant ? local : owner;
    if (recipient == nullptr) return;
    // The voice follows the owner even when the local participant is the recipient. An ownerless
    // entity passes an empty faction name.
    GiveNotice(world, *recipient, Config().Notification, owner != nullptr ? owner->FactionName() : std::string_view(),
               Config().TextNotification);
}

const TypeInfo& EventAnnouncer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EventAnnouncer>("EventAnnouncer")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
