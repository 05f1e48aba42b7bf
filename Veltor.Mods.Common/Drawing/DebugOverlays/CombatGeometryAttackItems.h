#pragma once

// The lines of one attack component, lazily: for a loophole component two
// lines per loophole along the edges of its arc (yaw + arc first), from the
// loophole's muzzle; for any other one a line per barrel of each enabled
// weapon mount, from the muzzle along the barrel's forward axis, with every
// turn and recoil the mount applies. The body orientation of the loophole
// lines is fixed at the first step.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <cstddef>
#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AttackComponent;
class CombatDebugDisplay;
class LoopholeAttackComponent;

class CombatGeometryAttackItems final : public DrawItemProducer {
public:
    // The overlay, the entity and the component must outlive the walk.
    CombatGeometryAttackItems(CombatDebugDisplay& overlay, const SimEntity& entity, AttackComponent& attack);

protected:
    std::shared_ptr<DrawItemProducer> Fresh() const override;
    RenderablePtr Produce(int32_t step) override;

private:
    RenderablePtr LoopholeLine(int32_t step);
    RenderablePtr BarrelLine();
    // v scaled to the line length, truncating.
    static Int3Offset Scaled(Int3Offset v);

    CombatDebugDisplay* overlay_;
    const SimEntity* entity_;
    AttackComponent* attack_;
    const LoopholeAttackComponent* loopholes_;
    std::size_t index_ = 0;
    std::size_t mount_ = 0;
    std::size_t barrel_ = 0;
    bool secondEdge_ = false;
    IntRotation body_{};
    Int3Position muzzle_{};
    Int3Offset edgeA_{};
    Int3Offset edgeB_{};
};

} // namespace Veltor::Common
