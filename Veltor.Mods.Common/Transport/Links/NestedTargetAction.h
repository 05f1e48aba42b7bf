#pragma once

// Sets down the entity a flyer carries: on its first run it places the
// carried entity in the cell under the carrier's release point, facing as
// the carrier does, and at the end of the frame puts it into the world at
// the carrier's release placement. Nothing happens when nothing is carried,
// or when the carrier died before the frame ended.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <functional>
#include <memory>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class EntityCarrier;
class FacingMover;
class ModelFrameView;

class NestedTargetAction final : public EntityAction {
public:
    // NullReferenceError when the entity lacks its carrier, model frame or
    // facing component.
    explicit NestedTargetAction(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;

private:
    static std::function<void(SimulationWorld&)> ReleaseTask(std::shared_ptr<SimEntity> entity,
                                                             std::shared_ptr<NestedTargetAction> action);

    EntityCarrier* carrier_;
    ModelFrameView* frame_;
    FacingMover* facing_;
};

} // namespace Veltor::Common
