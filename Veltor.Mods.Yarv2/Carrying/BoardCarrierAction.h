#pragma once

// A passenger's boarding of a carrier, in stages: approaching (it walks
// next to the carrier, reserves room in its hold and, for a flying
// carrier, waits until it is down), entering (it moves onto the carrier's
// entry position; once it stands there it is loaded at the end of the
// frame), boarded (a passenger that is still in the world, because the
// load failed, goes back onto a free cell) and finished. Movement is the
// passenger's mover's; the action only picks the next move.
//
// A carrier without a hold, a disabled hold or a refused reservation
// cancels the boarding; so does a carrier lost from sight while entering.
// When the action ends without the passenger loaded, its reservation goes
// back, so that no carrier waits for it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {
class AirMover;
class EntityMover;
}

namespace Veltor::Yarv2 {

class CarriedEntity;
class CarrierHold;

class BoardCarrierAction final : public EntityAction, public Common::TargetLineSource {
public:
    static constexpr ArgbColor DefaultLineColour{0xFF008000u};

    enum Stage : int32_t { Approach = 0, Entering = 1, Boarded = 2, Finished = 3 };

    // NullReferenceError without a mover or a carried-entity component.
    BoardCarrierAction(SimEntity& entity, CommandTarget target, std::optional<ArgbColor> colour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t CurrentStage() const noexcept { return stage_; }
    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& LastKnownTarget() const noexcept { return lastKnownTarget_; }
    bool TargetHidden() const noexcept { return targetHidden_; }
    SimEntity* CarrierEntity() const noexcept { return carrier_.get(); }
    CarrierHold* Hold() const noexcept { return hold_; }

    // With a colour, one line to the target (to where it was last seen
    // while it is hidden); none without.
    Generator<Common::TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    std::vector<CommandTarget> Targets() const override { return {target_}; }

    // Takes the carrier's hold and a reservation in it; true once the
    // passenger may get in (a flying carrier must be down).
    bool TryReserve(SimEntity& entity, SimEntity& carrier);
    void QueueBoarding(SimEntity& entity, SimEntity& carrier);
    // The frame-end load: the passenger and the carrier both alive and in
    // the world, the carrier the one reserved, no entry refused, room for
    // the passenger; silently nothing otherwise.
    static void BoardAtFrameEnd(SimulationWorld& world, SimEntity& passenger, SimEntity& carrier,
                                BoardCarrierAction& action);

protected:
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    bool TickApproach(SimEntity& entity);
    bool TickEntering(SimEntity& entity);

    Common::EntityMover* mover_;
    CarriedEntity* passenger_;
    CommandTarget target_;
    CommandTarget lastKnownTarget_;
    std::shared_ptr<SimEntity> carrier_;
    CarrierHold* hold_ = nullptr;
    Common::AirMover* carrierFlightMover_ = nullptr;
    std::optional<ArgbColor> colour_;
    bool targetHidden_ = false;
    int32_t stage_ = Approach;
};

} // namespace Veltor::Yarv2
