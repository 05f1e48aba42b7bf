#pragma once

// Brings a flyer to the host it is linked to and sets it down at the
// host's docking point: it links the flyer, approaches and circles near the
// host until the host's gate lets it in, flies to the docking offset, stays
// a number of ticks, runs the host's step and climbs back to cruise height.
// A cancelled landing unlinks and always climbs back.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class FacingMover;
class HostGate;
class LinkedEntityHost;
class ModelFrameView;

class HostLandingAction final : public EntityAction, public TargetLineSource {
public:
    // From this horizontal distance on the host is asked.
    static constexpr WorldLength ApproachDistance{4096};

    // NullReferenceError when the entity has no link component or the host
    // lacks its gate, facing or model frame.
    HostLandingAction(SimEntity& entity, SimEntity& host, int32_t stayTicks,
                      std::optional<ArgbColor> lineColour = std::nullopt);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    void Cancel(SimEntity& entity, bool keepQueue) override;
    // With a line colour: one line to the host.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;

    // 0 approaching, 1 asking the host, 2 landing.
    int32_t Stage() const noexcept { return stage_; }
    bool Abandoned() const noexcept { return abandon_; }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    bool HostLost(const SimEntity& entity) const;
    void QueueLanding(SimEntity& entity, SimEntity& host);

    std::shared_ptr<SimEntity> host_;
    LinkedEntityHost* link_;
    HostGate* hostGate_;
    FacingMover* hostFacing_;
    ModelFrameView* hostFrame_;
    int32_t stayTicks_;
    std::optional<ArgbColor> lineColour_;
    int32_t stage_ = 0;
    bool abandon_ = false;
};

} // namespace Veltor::Common
