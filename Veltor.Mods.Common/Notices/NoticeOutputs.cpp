/*
 * Both helpers go through the world entity to the component that carries the output, so callers
 * hold no output of their own. With no world entity or no such component, they give null or do
 * nothing.
 */
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

TimedHighlightList* WorldHighlights(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    return worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<TimedHighlightList>();
}

void GiveNotice(const SimulationWorld& world, const ParticipantObject& participant, std::string_view notification,
                std::string_view faction, std::string_view text, std::string_view channel) {
    const SimEntity* worldEntity = world.WorldEntity();
    ParticipantNotices* notices = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<ParticipantNotices>();
    if (notices == nullptr) return;
    // Sound and text are tested apart, so a notice with just one of them still gives that one.
    if (!notification.empty()) notices->PlayNotification(participant, channel, notification, faction);
    // The text takes no channel and no faction; those two matter to the sound alone.
    if (!text.empty()) notices->ShowTextNotification(participant, text);
}

} // namespace Veltor::Common
