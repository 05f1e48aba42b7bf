#include "Veltor.Mods.Yarv2/Control/OccupantSlot.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Sync/SyncDigest.h"

namespace Veltor::Yarv2 {

namespace {

std::shared_ptr<SimEntity> SlotHeld(const std::weak_ptr<SimEntity>& weak) {
    std::shared_ptr<SimEntity> e = weak.lock();
    return e != nullptr && !e->Destroyed() ? e : nullptr;
}

} // namespace

std::shared_ptr<SimEntity> OccupantSlot::Occupant() const {
    return occupant_ != nullptr && !occupant_->Destroyed() ? occupant_ : nullptr;
}

std::shared_ptr<SimEntity> OccupantSlot::ReservedBy() const {
    std::shared_ptr<SimEntity> e = SlotHeld(reservedBy_);
    return e != nullptr && !e->IsDead() ? e : nullptr;
}

void OccupantSlot::SetOccupant(SimEntity* occupant) {
    occupant_ = occupant != nullptr ? occupant->shared_from_this() : nullptr;
}

bool OccupantSlot::TryAttach(SimEntity&, SimEntity& attacker) {
    if (IsDisabled() || HasOccupant()) return false;
    const std::shared_ptr<SimEntity> holder = ReservedBy();
    if (holder != nullptr) return holder.get() == &attacker;
    reservedBy_ = attacker.weak_from_this();
    return true;
}

void OccupantSlot::GrantLinkedFlag(SimEntity& host) { ObtainFlag(host, Config().LinkedFlag, linkedToken_); }

void OccupantSlot::Detach(SimEntity&, SimEntity& attacker) {
    if (reservedBy_.lock().get() == &attacker) reservedBy_.reset();
}

int32_t OccupantSlot::SlotSyncValue() const {
    SyncDigest digest;
    const std::shared_ptr<SimEntity> occupant = Occupant();
    const std::shared_ptr<SimEntity> holder = ReservedBy();
    digest.Add(occupant != nullptr ? static_cast<int32_t>(occupant->ID()) : 0);
    digest.Add(holder != nullptr ? static_cast<int32_t>(holder->ID()) : 0);
    digest.Add(OccupantValue).Add(linkedToken_);
    return digest.Value();
}

const TypeInfo& OccupantSlot::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OccupantSlot>("OccupantSlot")
                                      .Base<ConditionalComponent>()
                                      .Interface<SyncedComponent>()
                                      .Property("SlotSyncValue", &OccupantSlot::SlotSyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
