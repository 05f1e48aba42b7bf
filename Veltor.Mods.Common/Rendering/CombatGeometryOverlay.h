#pragma once

// Shows an entity's combat geometry while the world's combat geometry
// switch is on and the entity is not hidden from the viewer: an orange line
// up to the height it blocks shots at, its hit shapes' markers and
// outlines, and for every enabled attack component the arcs of its
// loopholes or the direction of each barrel of its weapon mounts. The items
// are built afresh, lazily, on every pass.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Veltor::Common {

class AttackComponent;
class DrawItemProducer;
class HitShapeDebugSource;
class ModelFrameView;
class ProjectileBlocking;

class CombatGeometryOverlay final : public Object, public CreatedListener, public OverlayProvider {
public:
    static constexpr ArgbColor BlockingHeightColour{0xFFFFA500u};
    static constexpr ArgbColor LoopholeColour{0xFFFFFFFFu};
    static constexpr ArgbColor BarrelColour{0xFFFFFFFFu};
    // How long the loophole and barrel lines are, in world units.
    static constexpr int32_t LineLength = 224;

    std::span<const HitShapeDebugSource* const> HitShapes() const noexcept { return hitShapes_; }
    std::span<const ProjectileBlocking* const> ShotBlockers() const noexcept { return shotBlockers_; }
    // The entity's model frame, looked up on first use; null without one
    // (local offsets are then world offsets).
    const ModelFrameView* ModelFrame(const SimEntity& entity);

    // Every item of the entity, in order; the empty sequence while the
    // switch is off or the viewer cannot see the entity.
    std::shared_ptr<DrawItemProducer> RenderDebug(const SimEntity& entity, WorldRenderer* renderer);
    // The items whatever the switch says.
    std::shared_ptr<DrawItemProducer> EntityItems(const SimEntity& entity, WorldRenderer* renderer);
    std::shared_ptr<DrawItemProducer> AttackItems(const SimEntity& entity, AttackComponent& attack);

    // The selectors the sequences use, shared by every overlay.
    static WorldLength HeightOf(const ProjectileBlocking& blocker);
    static bool IsEnabledAttack(const AttackComponent& attack) noexcept;

    void Created(SimEntity& entity) override;
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<const HitShapeDebugSource*> hitShapes_;
    std::vector<const ProjectileBlocking*> shotBlockers_;
    const ModelFrameView* modelFrame_ = nullptr;
    bool modelFrameLooked_ = false;
};

} // namespace Veltor::Common
