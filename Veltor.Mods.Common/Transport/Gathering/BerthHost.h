#pragma once

// The component of an entity that serves visitors at its berth (a
// refinery's bay). Up to Capacity handler switches hold a reservation at a
// time, in the order they reserved; the visitor being served stands at the
// berth position with the berth facing. A host that closes (it is disposed)
// or stops serving (it is killed, disabled, sold or about to be replaced)
// releases every reservation in order, and each released switch leaves the
// host. A host whose sale has begun only closes: it takes nobody new, and
// those it serves or expects stay until it is sold. An owner change keeps
// them: the visitor being served follows the host.
//
// Reserving (TryEnter) only checks and appends: the switch's Activate asks
// it, and Reserve is TryEnter followed by Activate, so neither calls back
// into the other and no switch is reserved twice.

#include "Veltor.Mods.Common/Transport/Gathering/BerthHostConfig.h"

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Interfaces/SaleListener.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class EntityAction;
class ParticipantObject;
}

namespace Veltor::Common {

class BerthClient;
class HandlerSwitch;
class RepeatCountdown;

class BerthHost : public ConditionalComponentOf<BerthHostConfig>,
                  public KilledListener,
                  public EntityDisposingListener,
                  public OwnerChangedListener,
                  public SaleListener,
                  public ReplacementListener,
                  public TickingComponent {
public:
    explicit BerthHost(const BerthHostConfig* config);

    BerthKindSet HostKinds() const noexcept { return Config().HostKinds; }
    // Neither closing nor disabled, and the host entity alive in the world.
    bool IsAvailable() const;
    int32_t Occupancy() const noexcept { return static_cast<int32_t>(reservations_.size()); }
    bool HasRoom() const noexcept { return Occupancy() < Config().Capacity; }
    bool IsClosing() const noexcept { return closing_; }
    // The host entity's centre plus BerthOffset; NullReferenceError before
    // the entity is created.
    Int3Position BerthPosition() const;
    SimEntity* HostEntity() const noexcept { return entity_; }
    const std::vector<HandlerSwitch*>& Reservations() const noexcept { return reservations_; }
    bool HasReserved(const HandlerSwitch& handlerSwitch) const;
    // The switch still holds a reservation here: the entity that left has
    // not yet been released.
    bool IsBusy(const HandlerSwitch& handlerSwitch) const { return HasReserved(handlerSwitch); }

    // Whether the visitor's client may reserve: never while disabled,
    // always for a queued command, else while there is room or when its
    // switch holds a reservation already. NullReferenceError for a visitor
    // without a handler switch.
    bool CanReserve(const SimEntity& visitor, const BerthClient& client, bool queued) const;
    // Appends the switch when there is room and it holds no reservation
    // yet; calls nothing on the switch.
    bool TryEnter(SimEntity& hostEntity, HandlerSwitch& handlerSwitch);
    // TryEnter, then the switch's Activate at this host (whatever that
    // answers, the reservation stands).
    bool Reserve(SimEntity& hostEntity, HandlerSwitch& handlerSwitch);
    // Removes the switch; only when it was there is it deactivated.
    void Unreserve(HandlerSwitch& handlerSwitch);
    // Drops the switch without calling it: its entity is going.
    void Forget(const HandlerSwitch& handlerSwitch);
    // Unreserves the first reservation until none is left.
    void ReleaseAll();
    // The switch tells the host that its entity leaves.
    virtual void OnLeave(HandlerSwitch& handlerSwitch);

    SimEntity* ServedEntity() const noexcept { return served_.lock().get(); }
    HandlerSwitch* ServedSwitch() const noexcept { return servedSwitch_; }
    void SetServed(SimEntity& hostEntity, SimEntity& servedEntity, HandlerSwitch& handlerSwitch);
    void ClearServed();
    // The served entity follows the host to its new owner and berths again.
    void OnHostOwnerChanged(SimEntity& hostEntity, ParticipantObject* newOwner);
    // Ends the service of a served entity that died or left the world.
    void CheckServed(SimEntity& hostEntity);

    // Queues on the parent the move that brings the visitor to the berth
    // with the berth facing; false when it stands there already. The
    // countdown is armed for the move.
    virtual bool MoveIntoPosition(EntityAction& parent, SimEntity& hostEntity, SimEntity& visitor,
                                  RepeatCountdown& countdown);
    // Appends the visit action as the last child of the parent.
    virtual void QueueBerthAction(EntityAction& parent, SimEntity& hostEntity, SimEntity& visitor, int32_t value);
    // Stops serving: sets the closing mark and releases every reservation.
    void Close();

    void OnCreated(SimEntity& entity) override;
    void Killed(SimEntity& entity, SimEntity* attacker) override;
    void Disposing(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void BeingSold(SimEntity& entity) override;
    void Sold(SimEntity& entity) override;
    void BeforeReplaced(SimEntity& entity) override;
    void Replaced(SimEntity&, SimEntity&) override {}
    void Tick(SimEntity& entity) override { CheckServed(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;
    // The overridable steps: the release of every reservation, the
    // unreserve step of ReleaseAll, and the end of a service whose visitor
    // is gone.
    virtual void ReleaseReservations() { ReleaseAll(); }
    virtual void UnreserveStep(HandlerSwitch& handlerSwitch) { Unreserve(handlerSwitch); }
    virtual void EndService(SimEntity& hostEntity, SimEntity& servedEntity, HandlerSwitch* handlerSwitch);

private:
    SimEntity* entity_ = nullptr;
    std::vector<HandlerSwitch*> reservations_;
    std::weak_ptr<SimEntity> served_;
    HandlerSwitch* servedSwitch_ = nullptr;
    bool closing_ = false;
};

} // namespace Veltor::Common
