#pragma once

// A passenger's boarding: it approaches the transport, reserves room in
// its hold (giving up a reservation elsewhere first), waits next to a
// flying transport until it has landed and then is loaded at the end of
// the frame. A transport without a hold, a disabled hold or one without
// room cancels the boarding (commands queued behind it stay); so does a
// hold that becomes disabled on the way. A cancel gives the room up.

#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class AirMover;
class CargoHold;
class PassengerComponent;

class ChainedAction final : public ApproachTargetAction {
public:
    // colourFlag 0 draws no target line. NullReferenceError without a mover
    // or a passenger component.
    ChainedAction(SimEntity& entity, CommandTarget target, int32_t colourFlag, ArgbColor lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // The transport reached, once it has been.
    SimEntity* TargetEntity() const noexcept { return transport_.get(); }
    CargoHold* TargetHold() const noexcept { return hold_; }

    // Remembers the transport and reserves room in it; true once the
    // passenger may get in (a flyer must be at landing height).
    bool OnTargetReached(SimEntity& entity, SimEntity& transport);
    void CheckHold(SimEntity& entity);
    void QueueLoad(SimEntity& entity, SimEntity& transport);
    void ReleaseReservation(SimEntity& entity);
    void Cancel(SimEntity& entity, bool keepQueue) override;

protected:
    void OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool usingRemembered) override;
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    PassengerComponent* passenger_;
    std::shared_ptr<SimEntity> transport_;
    CargoHold* hold_ = nullptr;
    AirMover* flyingMover_ = nullptr;
};

} // namespace Veltor::Common
