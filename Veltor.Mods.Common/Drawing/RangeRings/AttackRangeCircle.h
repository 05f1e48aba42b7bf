#pragma once

// A circle of the minimum or the maximum range of the entity's attack
// component around the entity, while it is selected and its owner is
// allied with the viewer; no circle for a zero range or without an attack
// component. See AttackRangeCircleConfig for the placement preview.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/AttackRangeCircleConfig.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeCircleSource.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class AttackComponent;

class AttackRangeCircle final : public Object,
                                public CreatedListener,
                                public RangeCircleSource,
                                public DecorationProvider {
public:
    // Both must outlive the component.
    AttackRangeCircle(const SimEntity& entity, const AttackRangeCircleConfig& config);

    const AttackRangeCircleConfig& Config() const noexcept { return *config_; }
    const AttackComponent* Attack() const noexcept { return attack_; }

    // At most one circle.
    std::shared_ptr<DrawItemProducer> Circles() const;

    bool Enabled() const override { return true; }
    bool OwnerVisible() const override;
    Int3Position Centre() const override;
    // None for a zero range.
    std::optional<int32_t> Range() const override;

    // Finds the attack component once every component of the entity exists.
    void Created(SimEntity& entity) override;

    RenderableList DecorationRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AttackRangeCircleConfig* config_;
    const SimEntity* entity_;
    const AttackComponent* attack_;
};

} // namespace Veltor::Common
