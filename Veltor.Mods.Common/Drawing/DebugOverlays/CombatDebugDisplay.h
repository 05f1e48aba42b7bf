#pragma once

// A developer aid on combat entities, while the world's combat geometry
// switch is on.
//
// Every change of the entity's hit points shows as a floating number at its
// centre for 30 ticks: the change with damage negative ("-25"), then its
// size as a whole percentage of the maximum hit points (" (12%)"; a maximum
// below 1 counts as 1), in the attacker's owner's colour (the entity's
// owner's without an attacker), as the viewer sees those colours.
//
// While the entity is not hidden from the viewer it also shows its combat
// geometry: an orange line up to the height it blocks shots at, its hit
// shapes' markers and outlines, a ring on every point of its mounted
// emitters and what those emit for the entity itself, and for every enabled
// attack component the arcs of its loopholes or the direction of each
// barrel of its weapon mounts. The items are built afresh, lazily, on every
// pass.

#include "Veltor.Game/Presentation/RenderPassComponents.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class AttackComponent;
class DrawItemProducer;
class HitShapeDebugSource;
class ModelFrameView;
class MountedEmitter;
class ProjectileBlocking;

class CombatDebugDisplay final : public Object, public CreatedListener, public OverlayProvider, public DamageListener {
public:
    static constexpr std::string_view PercentOpening = " (";
    static constexpr std::string_view PercentClosing = "%)";
    static constexpr int32_t DamageTextTicks = 30;
    static constexpr ArgbColor BlockingHeightColour{0xFFFFA500u};
    static constexpr ArgbColor EmitterColour{0xFF00FFFFu};
    // The radius of an emitter point's ring, in world units.
    static constexpr int32_t EmitterRingSize = 64;
    static constexpr ArgbColor LoopholeColour{0xFFFFFFFFu};
    static constexpr ArgbColor BarrelColour{0xFFFFFFFFu};
    // How long the loophole and barrel lines are, in world units.
    static constexpr int32_t LineLength = 224;

    std::span<const HitShapeDebugSource* const> HitShapes() const noexcept { return hitShapes_; }
    std::span<const ProjectileBlocking* const> ShotBlockers() const noexcept { return shotBlockers_; }
    std::span<const MountedEmitter* const> Emitters() const noexcept { return emitters_; }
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

    // The floating number's text for a change of hit points.
    static std::string DamageText(int32_t amount, int32_t maximumHitPoints);

    void Created(SimEntity& entity) override;
    // Queues the floating number for the end of the frame.
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;
    bool Partitioned() const override { return false; }
    RenderableList OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<const HitShapeDebugSource*> hitShapes_;
    std::vector<const ProjectileBlocking*> shotBlockers_;
    std::vector<const MountedEmitter*> emitters_;
    const ModelFrameView* modelFrame_ = nullptr;
    bool modelFrameLooked_ = false;
};

} // namespace Veltor::Common
