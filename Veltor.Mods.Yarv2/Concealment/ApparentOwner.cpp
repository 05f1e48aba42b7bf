/*
 * Works out which participant an entity appears to belong to, from the state of its Concealment.
 * Calls go both ways: Concealment asks ShowsAnotherOwner, which comes back only to IsConcealed and
 * the configuration, so the two do not loop.
 */
#include "Veltor.Mods.Yarv2/Concealment/ApparentOwner.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Yarv2/Concealment/Concealment.h"

namespace Veltor::Yarv2 {

// Without a Concealment the pointer stays null and the real owner is shown.
void ApparentOwner::Created(SimEntity& entity) { concealment_ = entity.GetOrDefault<Concealment>(); }

ParticipantObject* ApparentOwner::EffectiveOwner() const {
    ParticipantObject* owner = entity_->Owner();
    if (concealment_ == nullptr || !concealment_->IsConcealed()) return owner;
    for (ParticipantObject* p : entity_->World().Participants())
        if (p->InternalName() == concealment_->Config().DisguiseOwner) return p;
    // No participant has the name: ShowsAnotherOwner is then false, and Concealment reports the
    // real owner.
    return nullptr;
}

ParticipantObject* ApparentOwner::EffectiveOwnerFor(const ParticipantObject* viewer) const {
    ParticipantObject* owner = entity_->Owner();
    if (owner != nullptr && owner->IsAlliedWith(viewer)) return owner;
    return EffectiveOwner();
}

bool ApparentOwner::ShowsAnotherOwner() const {
    const ParticipantObject* shown = EffectiveOwner();
    return shown != nullptr && shown != entity_->Owner();
}

const TypeInfo& ApparentOwner::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ApparentOwner>("ApparentOwner").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Yarv2
