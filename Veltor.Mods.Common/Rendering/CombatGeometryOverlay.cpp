/*
 * Gathers an entity's hit shapes and shot blockers once, at creation, and hands out producers that
 * turn them into draw items on each pass. OverlayRenderables goes through RenderDebug, which
 * checks the world's switch and the viewer before passing on to EntityItems; calling EntityItems
 * or AttackItems directly skips both checks. The producers are given this overlay itself, so they
 * work from its cached lists and model frame.
 */
#include "Veltor.Mods.Common/Rendering/CombatGeometryOverlay.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/ImpactOverlay.h"
#include "Veltor.Mods.Common/Combat/ProjectileBlocking.h"
#include "Veltor.Mods.Common/Rendering/CombatGeometryAttackItems.h"
#include "Veltor.Mods.Common/Rendering/CombatGeometryEntityItems.h"
#include "Veltor.Mods.Common/Rendering/HitShapeDebugSource.h"
#include "Veltor.Mods.Common/Rendering/ModelFrameView.h"

namespace Veltor::Common {

namespace {

// A world without a world entity, or whose world entity has no CombatGeometrySwitch, counts as
// switched off.
bool SwitchedOn(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return false;
    const CombatGeometrySwitch* display = worldEntity->GetOrDefault<CombatGeometrySwitch>();
    return display != nullptr && display->ShowsCombatGeometry();
}

} // namespace

// Both lists hold plain pointers to the entity's own components and own nothing. They are cleared
// first so that a second call replaces the entries instead of doubling them.
void CombatGeometryOverlay::Created(SimEntity& entity) {
    hitShapes_.clear();
    for (const HitShapeDebugSource& shape : entity.All<HitShapeDebugSource>()) hitShapes_.push_back(&shape);
    shotBlockers_.clear();
    for (const ProjectileBlocking& blocker : entity.All<ProjectileBlocking>()) shotBlockers_.push_back(&blocker);
}

// The flag is kept apart from the pointer because null is a valid answer: testing the pointer
// alone would repeat the lookup on every call for an entity without a model frame. The first
// entity passed in settles the result, so one overlay must serve one entity.
const ModelFrameView* CombatGeometryOverlay::ModelFrame(const SimEntity& entity) {
    if (!modelFrameLooked_) {
        modelFrame_ = entity.GetOrDefault<ModelFrameView>();
        modelFrameLooked_ = true;
    }
    return modelFrame_;
}

std::shared_ptr<DrawItemProducer> CombatGeometryOverlay::RenderDebug(const SimEntity& entity,
                                                                     WorldRenderer* renderer) {
    const SimulationWorld& world = entity.World();
    const ParticipantObject* viewer = world.ViewingParticipant();
    // With no viewing participant the visibility test is skipped and the items are shown. The null
    // test must stay ahead of IsVisibleTo.
    if (!SwitchedOn(world) || (viewer != nullptr && !entity.IsVisibleTo(viewer)))
        return std::make_shared<EmptyBoundsProducer>();
    return EntityItems(entity, renderer);
}

std::shared_ptr<DrawItemProducer> CombatGeometryOverlay::EntityItems(const SimEntity& entity,
                                                                     WorldRenderer* renderer) {
    return std::make_shared<CombatGeometryEntityItems>(*this, entity, renderer);
}

std::shared_ptr<DrawItemProducer> CombatGeometryOverlay::AttackItems(const SimEntity& entity,
                                                                     AttackComponent& attack) {
    return std::make_shared<CombatGeometryAttackItems>(*this, entity, attack);
}

WorldLength CombatGeometryOverlay::HeightOf(const ProjectileBlocking& blocker) { return blocker.BlockingHeight(); }

bool CombatGeometryOverlay::IsEnabledAttack(const AttackComponent& attack) noexcept { return !attack.IsDisabled(); }

// The result is dereferenced unchecked, which relies on RenderDebug returning an empty producer,
// not null, when there is nothing to show.
RenderableList CombatGeometryOverlay::OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    return RenderDebug(entity, &renderer)->Items();
}

const TypeInfo& CombatGeometryOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatGeometryOverlay>("CombatGeometryOverlay")
                                      .Interface<CreatedListener>()
                                      .Interface<OverlayProvider>();
    return info;
}

} // namespace Veltor::Common
