#pragma once

// A pad on which one flyer at a time may land. A flyer claims it before
// approaching and keeps the claim through a LandingReservationHandle. A
// holder that may yield is displaced by the next claim; a holder that is no
// longer a valid target is dropped on the pad's next tick; a pad that leaves
// the world, dies or changes hands lets its holder go. A holder let go
// while it stands on the pad leaves along the pad's gathering path, ready to
// fight on the way, or else climbs to cruise height.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservationHandle.h"

#include <memory>

namespace Veltor::Common {

class AirMover;
class GatheringPathSource;

class LandingReservation final : public Object,
                                 public CreatedListener,
                                 public TickingComponent,
                                 public RemovedFromWorldListener,
                                 public KilledListener,
                                 public OwnerChangedListener,
                                 public EntityDisposingListener {
public:
    // The line of each move along the gathering path, one cell short of it.
    static constexpr ArgbColor GatheringLineColour{0xFFFF4500};

    LandingReservation() : hold_(std::make_shared<PadHold>()) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    SimEntity* Holder() const noexcept { return hold_->Holder; }
    AirMover* HolderMover() const noexcept { return hold_->HolderMover; }

    // Sends a yielding holder away first; a holder that may not yield is
    // overwritten all the same, so callers ask IsFreeFor first.
    LandingReservationHandle Claim(SimEntity& pad, SimEntity& holder, AirMover& mover);
    // A mover holds the pad and may not yield.
    static bool IsHeld(const SimEntity& pad);
    // No one holds it for good, or the asker does.
    static bool IsFreeFor(const SimEntity& pad, const SimEntity& asker);
    // Lets the holder go: its reservation is released.
    void Release(SimEntity& pad);

    void Created(SimEntity& pad) override;
    void Tick(SimEntity& pad) override;
    void RemovedFromWorld(SimEntity& pad) override { Release(pad); }
    void Killed(SimEntity& pad, SimEntity*) override { Release(pad); }
    void OwnerChanged(SimEntity& pad, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void Disposing(SimEntity& pad) override { Release(pad); }

private:
    // Releases the holder's reservation of this pad and forgets the holder.
    void DropHolder(SimEntity& pad);

    std::shared_ptr<PadHold> hold_;
    const GatheringPathSource* gatheringPoint_ = nullptr;
};

class LandingReservationConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<LandingReservation>(); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
