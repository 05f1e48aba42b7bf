/*
 * Decides, as the entity enters the world, whether its owner gets a spoken notice. The viewer is
 * used to judge the relation; the notice itself is addressed to the owner.
 */
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifier.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"

namespace Veltor::Common {

void AppearanceNotifier::OnEvent(SimEntity& entity) {
    if (IsDisabled() || (Config().OnlyOnce && notified_)) return;
    // Set before the viewer and owner are checked, so an entry lacking either still uses up
    // OnlyOnce. An entry while disabled has returned above and does not.
    notified_ = true;
    const SimulationWorld& world = entity.World();
    const ParticipantObject* viewer =
        world.LocalParticipant() != nullptr ? world.LocalParticipant() : world.ViewingParticipant();
    const ParticipantObject* owner = entity.Owner();
    if (viewer == nullptr || owner == nullptr) return;
    const auto relation = static_cast<int32_t>(owner->StanceToward(viewer));
    // Listed when the relation has no bit outside the mask. With a mask of 5, relation 4 leaves 0
    // and is listed; relation 2 leaves 2 and is not.
    const bool listed = (relation & ~Config().Relationships) == 0;
    // The own-entity setting only adds cases: when it is off, an owned entity is still announced
    // if its relation is listed.
    if (listed || (Config().NotifyOwnEntities && viewer == owner))
        GiveNotice(world, *owner, Config().Notification, owner->FactionName(), {});
}

const TypeInfo& AppearanceNotifier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AppearanceNotifier>("AppearanceNotifier")
                                      .Base<ConditionalComponent>()
                                      .Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
