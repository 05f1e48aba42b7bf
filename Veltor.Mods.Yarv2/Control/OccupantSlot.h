#pragma once

// A host's room for one occupant. An attacker on its way first reserves
// the slot (TryAttach), which turns every other attacker away and raises
// the host's ReservedFlag, and gives the reservation back when it leaves
// or has moved in (Detach). The occupant, the component it came by, the
// effects it brings along, the damage it does and its first countdown
// (OccupantValue) are set by whoever moves it in; GrantLinkedFlag then
// raises the host's occupied flag and its type's flag.
//
// While inside, the occupant damages the host every DamagePeriod + 1 ticks.
// A hit of an eject kind puts it back in the world alive, with its eject
// action first; one of a kill kind, or the host's death by a kind it does
// not survive, kills it, crediting the attacker. It goes back at the end of
// the frame, at most once however often it is released. The occupant is
// out of the world while inside, so the slot holds it, as a carrier holds
// its passengers; a host disposed without a kill lets it out alive rather
// than lose it. The reserving attacker is held by weak reference, and one
// that died or is gone counts as none.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Yarv2/Control/OccupantSlotConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
class Health;
}

namespace Veltor::Yarv2 {

class OccupantEffects;

class OccupantSlot final : public ConditionalComponentOf<OccupantSlotConfig>,
                           public SyncedComponent,
                           public TickingComponent,
                           public Common::DamageListener,
                           public Common::DeathListener,
                           public EntityDisposingListener {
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
    // Ticks left until the next damage of the host.
    int32_t OccupantValue = 0;
    // What the occupant does to its host while inside, and the kinds of its
    // host's death it survives.
    DamageKindSet PeriodicDamageTypes;
    DamageKindSet SurviveDamageTypes;
    int32_t DamageAmount = 0;
    int32_t DamagePeriod = 0;

    int32_t LinkedToken() const noexcept { return linkedToken_; }
    int32_t ReservedToken() const noexcept { return reservedToken_; }
    int32_t TypeToken() const noexcept { return typeToken_; }

    // Reserves the slot for the attacker: true when it holds the
    // reservation now, false while the slot is disabled, occupied or
    // reserved by another.
    bool TryAttach(SimEntity& host, SimEntity& attacker);
    // Raises the occupied flag (once) and the occupant's type flag.
    void GrantLinkedFlag(SimEntity& host);
    // Gives back the attacker's reservation; nothing for another's. Without
    // an attacker, lowers the occupied and type flags.
    void Detach(SimEntity& host, SimEntity& attacker);
    void Detach(SimEntity& host, SimEntity* attacker);

    // Puts the occupant back at the end of the frame, killed or alive;
    // nothing without a living occupant.
    void Release(SimEntity& host, bool kill, const std::optional<Common::DamageEvent>& attack) {
        ReleaseOccupant(host, kill, attack);
    }
    void ReleaseOccupant(SimEntity& host, bool kill, const std::optional<Common::DamageEvent>& attack);
    // The frame-end half of a release.
    void FinishRelease(SimulationWorld& world, SimEntity& host, bool kill,
                       const std::optional<Common::DamageEvent>& attack);

    void OnHostDamaged(SimEntity& host, const Common::DamageEvent& attack);
    void OnHostKilled(SimEntity& host, const Common::DamageEvent& attack);
    void OnDamaged(SimEntity& entity, const Common::DamageEvent& event) override { OnHostDamaged(entity, event); }
    void OnKilled(SimEntity& entity, const Common::DamageEvent& event) override { OnHostKilled(entity, event); }
    void Disposing(SimEntity& entity) override;

    void Tick(SimEntity& host) override;

    int32_t SlotSyncValue() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    std::shared_ptr<SimEntity> occupant_;
    std::weak_ptr<SimEntity> reservedBy_;
    Common::Health* damageTarget_ = nullptr;
    int32_t linkedToken_ = NoFlagToken;
    int32_t reservedToken_ = NoFlagToken;
    int32_t typeToken_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
