#pragma once

// A host's room for one occupant. An attacker on its way first reserves
// the slot (TryAttach), which turns every other attacker away, and gives
// the reservation back when it leaves or has moved in (Detach). The
// occupant, the component it came by, the effects it brings along and its
// value are set by whoever moves it in; GrantLinkedFlag then raises the
// host's LinkedFlag. The occupant is out of the world while inside, so the
// slot holds it, as a carrier holds its passengers; the reserving attacker
// is held by weak reference, and one that died or is gone counts as none.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Yarv2 {

class OccupantEffects;

class OccupantSlot final : public ConditionalComponentOf<OccupantSlotConfig>, public SyncedComponent {
public:
    explicit OccupantSlot(const OccupantSlotConfig& config) : ConditionalComponentOf(&config) {}

    // Null while empty (or once the occupant is gone).
    std::shared_ptr<SimEntity> Occupant() const;
    void SetOccupant(SimEntity* occupant);
    // The reserving attacker, null for none.
    std::shared_ptr<SimEntity> ReservedBy() const;
    bool HasOccupant() const { return Occupant() != nullptr; }

    // The component the occupant came by (its attack), or null.
    const Object* OccupyingComponent = nullptr;
    std::vector<OccupantEffects*> Effects;
    int32_t OccupantValue = 0;
    int32_t LinkedToken() const noexcept { return linkedToken_; }

    // Reserves the slot for the attacker: true when it holds the
    // reservation now, false while the slot is disabled, occupied or
    // reserved by another.
    bool TryAttach(SimEntity& host, SimEntity& attacker);
    // Raises LinkedFlag on the host (once).
    void GrantLinkedFlag(SimEntity& host);
    // Gives back the attacker's reservation; nothing for another's.
    void Detach(SimEntity& host, SimEntity& attacker);

    int32_t SlotSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<SimEntity> occupant_;
    std::weak_ptr<SimEntity> reservedBy_;
    int32_t linkedToken_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
