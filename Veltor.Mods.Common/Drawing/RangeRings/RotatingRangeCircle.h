#pragma once

// A slowly turning circle around the entity of the longest range among its
// attack components, for viewers allied with its owner, in the one render
// pass its configuration names: with the selected entities' annotations
// (pass 1) or among the overlays every entity shows (pass 0). The angle
// turns every tick, drawn or not; a zero range draws nothing.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RotatingRangeCircleConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/SweepCircleProducer.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class AttackComponent;

class RotatingRangeCircle final : public Object,
                                  public CreatedListener,
                                  public TickingComponent,
                                  public SweepCircleSource,
                                  public DecorationProvider,
                                  public OverlayProvider {
public:
    // Both must outlive the component.
    RotatingRangeCircle(const SimEntity& entity, const RotatingRangeCircleConfig& config);

    TurnAngle CircleAngle() const noexcept { return angle_; }

    // The circle of the pass, if it is drawn there.
    std::shared_ptr<DrawItemProducer> Circles(int32_t pass) const;

    void Created(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;

    bool OwnerVisible() const override;
    Int3Position Centre() const override;
    TurnAngle Angle() const override { return angle_; }
    // The maximum range of each attack component.
    std::vector<int32_t> ArmamentRanges() const override;

    RenderableList DecorationRenderables(const SimEntity& entity, WorldRenderer& renderer) override;
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RotatingRangeCircleConfig* config_;
    const SimEntity* entity_;
    std::vector<const AttackComponent*> rangeSources_;
    TurnAngle angle_;
};

} // namespace Veltor::Common
