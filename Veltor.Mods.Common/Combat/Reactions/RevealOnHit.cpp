/*
 * Turns a hit into a timed reveal around the entity that was hit. OnDamaged filters the hit and
 * passes the entity to QueueMark, which fixes the owner at once but leaves the effect to a task at
 * the end of the frame. The mark is therefore centred where the entity stands when the task runs,
 * not where it was hit.
 */
#include "Veltor.Mods.Common/Combat/Reactions/RevealOnHit.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

namespace Veltor::Common {

std::unique_ptr<Object> RevealOnHitConfig::Create(EntityInitContext&) const {
    return std::make_unique<RevealOnHit>(this);
}

const TypeInfo& RevealOnHitConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RevealOnHitConfig>("RevealOnHitConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("DamageKinds", &RevealOnHitConfig::DamageKinds)
                                      .Field("Radius", &RevealOnHitConfig::Radius)
                                      .Field("CountsAsSight", &RevealOnHitConfig::CountsAsSight)
                                      .Field("RelationMask", &RevealOnHitConfig::RelationMask)
                                      .Field("Duration", &RevealOnHitConfig::Duration)
                                      .Creatable();
    return info;
}

RevealOnHit::RevealOnHit(const RevealOnHitConfig* config) : ConditionalComponent(config), config_(config) {}

void RevealOnHit::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    if (IsDisabled() || !entity.InWorld()) return;
    // The empty set is tested on its own because it overlaps nothing and would otherwise turn
    // every hit away.
    if (!config_->DamageKinds.IsEmpty() && !config_->DamageKinds.Overlaps(event.Damage.Kinds())) return;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr || owner->IsNonCombatant()) return;
    QueueMark(entity);
}

void RevealOnHit::QueueMark(SimEntity& entity) {
    ParticipantObject* owner = entity.Owner();
    // A direct call has not passed the filters of OnDamaged, so a missing owner is caught again
    // here; the disabled state is not looked at.
    if (owner == nullptr) return;
    // A weak pointer does not keep the entity alive until the frame ends. The task reads the
    // configuration only after the lock has succeeded.
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    // Each call queues its own task: three accepted hits in one frame queue three marks.
    entity.World().AddFrameEndTask([this, self, owner](SimulationWorld& world) {
        const auto e = self.lock();
        if (!e || e->Disposed()) return;
        const VisionSourceKind kind = config_->CountsAsSight ? VisionSourceKind::Vision : VisionSourceKind::Reveal;
        world.AddEffect(std::make_unique<TimedRevealEffect>(e->CenterPosition(), config_->Radius, kind, *owner,
                                                            config_->RelationMask, 0, config_->Duration));
    });
}

const TypeInfo& RevealOnHit::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RevealOnHit>("RevealOnHit").Base<ConditionalComponent>().Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
