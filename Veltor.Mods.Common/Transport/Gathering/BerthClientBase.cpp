/*
 * Joins an entity's berth client to the hosts it asks: the kinds are settled on this side first,
 * and the question of room is left to the host's CanReserve. Both berth tests run through
 * BaseBerthTest, which needs the entity that OnCreated stores.
 */
#include "Veltor.Mods.Common/Transport/Gathering/BerthClientBase.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Transport/Gathering/BerthHost.h"
#include "Veltor.Mods.Common/Transport/Gathering/HandlerSwitch.h"

namespace Veltor::Common {

const TypeInfo& BerthClientBase::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<BerthClientBase>("BerthClientBase").Base<ConditionalComponent>().Interface<BerthClient>();
    return info;
}

void BerthClientBase::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    entity_ = &entity;
    switch_ = entity.GetOrDefault<HandlerSwitch>();
}

bool BerthClientBase::IsKindAccepted(BerthKindSet hostKinds) const {
    return !IsDisabled() && ClientKinds().Overlaps(hostKinds);
}

bool BerthClientBase::BaseBerthTest(const BerthHost& host, bool forced, bool queued) const {
    if (entity_ == nullptr) throw NullReferenceError("A berth client is asked before its entity is created.");
    return CanUseKinds(host.HostKinds(), forced) && host.CanReserve(*entity_, *this, queued);
}

bool BerthClientBase::CanBerthAt(const SimEntity&, const BerthHost& host, bool forced, bool queued) const {
    return BaseBerthTest(host, forced, queued);
}

// The caller's flags are ignored. Asking as queued means that a full host does not refuse: with
// Capacity 3 and three reservations the answer can still be yes.
bool BerthClientBase::WouldBerthAt(const SimEntity&, const BerthHost& host, bool, bool) const {
    return BaseBerthTest(host, true, true);
}

} // namespace Veltor::Common
