/*
 * Turns placement commands into frame-end tasks and later speaks a notice about new options. The
 * task calls CountBuildableOptions before and after it places, and raises the flag here when the
 * count grew. Tick finds the flag on later frames and waits out the delay.
 */
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/PlacementCompletionTask.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <set>

namespace Veltor::Common {

std::unique_ptr<Object> PlacementCommandComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<PlacementCommandComponent>(*this);
}

const TypeInfo& PlacementCommandComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementCommandComponentConfig>("PlacementCommandComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("NoticeDelay", &PlacementCommandComponentConfig::NoticeDelay)
                                      .Field("NewOptionsNotice", &PlacementCommandComponentConfig::NewOptionsNotice)
                                      .Creatable();
    return info;
}

void PlacementCommandComponent::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    const std::string& name = command.Name();
    // Other names must stop here, because the task would carry them out as a single placement.
    if (name != LinePlacementCommand && name != PlugPlacementCommand && name != SinglePlacementCommand) return;
    entity.World().AddFrameEndTask(PlacementCompletionTask(entity.shared_from_this(), command, *this));
}

void PlacementCommandComponent::Tick(SimEntity& entity) {
    if (!newOptions_) return;
    // The count is compared before it goes up: with a NoticeDelay of 10, the ticks that see 0 to 9
    // return and the eleventh goes on. Raising the flag again meanwhile doesn't restart the wait.
    if (framesWaited_++ < config_.NoticeDelay) return;
    // Lowered before the checks below, so a notice that can't be spoken is dropped and not tried
    // again on each tick.
    newOptions_ = false;
    framesWaited_ = 0;
    const ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = entity.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    if (owner == nullptr || notices == nullptr || config_.NewOptionsNotice.empty()) return;
    notices->PlayNotification(*owner, NotificationChannel, config_.NewOptionsNotice, owner->FactionName());
}

int32_t PlacementCommandComponent::CountBuildableOptions(const ParticipantObject* participant) {
    // Anyone but the local participant gets 0 both before and after a placement, so the task sees
    // no growth for them.
    if (participant == nullptr || participant->World().LocalParticipant() != participant) return 0;
    // Queues often share descriptors, and the set counts each once: one queue with A and B and
    // another with B and C give 3.
    std::set<const EntityDescriptor*> unlocked;
    for (const auto& [id, entity] : participant->World().EntitiesById()) {
        if (entity->Owner() != participant) continue;
        for (const ProductionQueue& queue : entity->All<ProductionQueue>())
            for (const EntityDescriptor* descriptor : queue.UnlockedTypes()) unlocked.insert(descriptor);
    }
    return static_cast<int32_t>(unlocked.size());
}

const TypeInfo& PlacementCommandComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PlacementCommandComponent>("PlacementCommandComponent")
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
