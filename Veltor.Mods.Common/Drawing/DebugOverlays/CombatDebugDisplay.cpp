/*
 * Gathers an entity's hit shapes, shot blockers and emitters in Created and lends them to the lazy
 * item sequences that RenderDebug makes on each pass. Damage takes another path: OnDamaged settles
 * text and colour at once and leaves the effect itself to a task at the end of the frame. Both
 * paths ask the world entity's switch first. The kept pointers are not owned, so the components
 * must live as long as the lists are read.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Health/HitPointsConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"
#include "Veltor.Mods.Common/Combat/Warheads/ImpactOverlay.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatGeometryAttackItems.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatGeometryEntityItems.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/HitShapeDebugSource.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Veltor::Common {

namespace {

// A world without its entity, or a world entity without the switch component, counts as switched
// off.
bool SwitchedOn(const SimulationWorld& world) {
    const SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr) return false;
    const CombatGeometrySwitch* display = worldEntity->GetOrDefault<CombatGeometrySwitch>();
    return display != nullptr && display->ShowsCombatGeometry();
}

} // namespace

void CombatDebugDisplay::Created(SimEntity& entity) {
    // Each list is emptied before it is filled, so a repeated call replaces the entries instead of
    // doubling them.
    hitShapes_.clear();
    for (const HitShapeDebugSource& shape : entity.All<HitShapeDebugSource>()) hitShapes_.push_back(&shape);
    shotBlockers_.clear();
    for (const ProjectileBlocking& blocker : entity.All<ProjectileBlocking>()) shotBlockers_.push_back(&blocker);
    emitters_.clear();
    for (const MountedEmitter& emitter : entity.All<MountedEmitter>()) emitters_.push_back(&emitter);
}

// Losing 25 of 200 hit points gives "-25 (12%)", as 2500 / 200 truncates to 12; a change of -25, a
// healing, gives "25 (12%)".
std::string CombatDebugDisplay::DamageText(int32_t amount, int32_t maximumHitPoints) {
    const int64_t maximum = maximumHitPoints < 1 ? 1 : maximumHitPoints;
    const int64_t change = amount;
    // The size of the change, so that healing does not read as a negative
    // share; in 64 bits, where the lowest amount still has a size.
    return fmt::format("{}{}{}{}", -change, PercentOpening, std::llabs(change) * 100 / maximum, PercentClosing);
}

void CombatDebugDisplay::OnDamaged(SimEntity& entity, const DamageEvent& event) {
    const int32_t amount = event.Damage.Amount();
    // The switch is read only here, so a number already queued still appears if the switch goes
    // off before the frame ends.
    if (amount == 0 || !SwitchedOn(entity.World())) return;
    const EntityDescriptor* descriptor = entity.Descriptor();
    const HitPointsConfig* health = descriptor != nullptr ? descriptor->GetConfigOrDefault<HitPointsConfig>() : nullptr;
    // Without a hit points config the maximum passed is 0, which DamageText raises to 1: 25 damage
    // then reads as 2500%.
    std::string text = DamageText(amount, health != nullptr ? health->HitPoints() : 0);
    // An attacker that has no owner also falls back to the entity's owner; if neither has one, the
    // text is white.
    const ParticipantObject* colourOf = event.Attacker != nullptr ? event.Attacker->Owner() : nullptr;
    if (colourOf == nullptr) colourOf = entity.Owner();
    const ArgbColor colour = colourOf != nullptr ? colourOf->CurrentColour() : ArgbColor(0xFFFFFFFFu);
    // The task shares ownership of the entity, so the object still exists when it runs. The
    // position is read then, not at the moment of the damage.
    entity.World().AddFrameEndTask([self = entity.shared_from_this(), text = std::move(text),
                                    colour](SimulationWorld& world) {
        world.AddEffect(std::make_unique<FloatingTextEffect>(self->CenterPosition(), colour, text, DamageTextTicks));
    });
}

const ModelFrameView* CombatDebugDisplay::ModelFrame(const SimEntity& entity) {
    // The flag is kept apart from the pointer because null is a valid answer; testing the pointer
    // alone would repeat the lookup on every call for an entity without a model frame.
    if (!modelFrameLooked_) {
        modelFrame_ = entity.GetOrDefault<ModelFrameView>();
        modelFrameLooked_ = true;
    }
    return modelFrame_;
}

std::shared_ptr<DrawItemProducer> CombatDebugDisplay::RenderDebug(const SimEntity& entity, WorldRenderer* renderer) {
    const SimulationWorld& world = entity.World();
    const ParticipantObject* viewer = world.ViewingParticipant();
    // With no viewing participant the visibility test is skipped and the items are shown.
    if (!SwitchedOn(world) || (viewer != nullptr && !entity.IsVisibleTo(viewer)))
        return std::make_shared<EmptyBoundsProducer>();
    return EntityItems(entity, renderer);
}

std::shared_ptr<DrawItemProducer> CombatDebugDisplay::EntityItems(const SimEntity& entity, WorldRenderer* renderer) {
    return std::make_shared<CombatGeometryEntityItems>(*this, entity, renderer);
}

std::shared_ptr<DrawItemProducer> CombatDebugDisplay::AttackItems(const SimEntity& entity, AttackComponent& attack) {
    return std::make_shared<CombatGeometryAttackItems>(*this, entity, attack);
}

WorldLength CombatDebugDisplay::HeightOf(const ProjectileBlocking& blocker) { return blocker.BlockingHeight(); }

bool CombatDebugDisplay::IsEnabledAttack(const AttackComponent& attack) noexcept { return !attack.IsDisabled(); }

RenderableList CombatDebugDisplay::OverlayRenderables(const SimEntity& entity, WorldRenderer& renderer) {
    return RenderDebug(entity, &renderer)->Items();
}

const TypeInfo& CombatDebugDisplay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CombatDebugDisplay>("CombatDebugDisplay")
                                      .Interface<CreatedListener>()
                                      .Interface<OverlayProvider>()
                                      .Interface<DamageListener>();
    return info;
}

} // namespace Veltor::Common
