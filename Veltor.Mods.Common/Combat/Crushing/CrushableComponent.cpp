/*
 * Lets an entity be crushed, gives it a chance to step aside first, and kills it when the crush
 * happens. CanBeCrushedBy is the rule that the warning and the crush both repeat, and
 * CrushableMask gives the same answer for all participants at once. Since both depend on the
 * component being enabled, each switch of that state also refreshes the entity's entry in the
 * world's cell map.
 */
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponent.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Movement/CrushingMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

namespace Veltor::Common {

CrushableComponent::CrushableComponent(const CrushableComponentConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

bool CrushableComponent::CanBeCrushedBy(CrushClassSet classes, const ParticipantObject* crusherOwner) const {
    if (IsDisabled()) return false;
    // The ally test needs the entity stored by OnCreated; before that, or without an owner, only
    // the crush classes decide.
    if (!config_->CrushableByAllies && entity_ != nullptr && entity_->Owner() != nullptr &&
        entity_->Owner()->IsAlliedWith(crusherOwner))
        return false;
    return classes.Overlaps(config_->CrushKinds);
}

bool CrushableComponent::CanBeCrushedBy(const SimEntity&, const SimEntity& crusher, CrushClassSet classes) const {
    // The entity argument is unused, because the ally test works with the stored entity_.
    return CanBeCrushedBy(classes, crusher.Owner());
}

// Must agree with CanBeCrushedBy. For participants 1111, own bit 0001 and allied bit 0100, the
// result is 1010 when allies may not crush.
uint64_t CrushableComponent::CrushableMask(const SimEntity& entity, CrushClassSet classes) const {
    if (IsDisabled() || !classes.Overlaps(config_->CrushKinds)) return 0;
    const uint64_t all = entity.World().AllParticipantsMask();
    if (config_->CrushableByAllies || entity.Owner() == nullptr) return all;
    // The owner counts as its own ally, as it does when a crusher asks.
    return all & ~(entity.Owner()->AlliedMask() | entity.Owner()->OwnMask());
}

void CrushableComponent::OnCrushWarning(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) {
    // These tests come before the roll so that the shared generator advances only for an entity
    // that can be crushed and has a ground mover. Moving the roll above them would shift the
    // numbers its other users draw.
    if (!CanBeCrushedBy(classes, crusher.Owner()) || entity.GetOrDefault<GroundMover>() == nullptr) return;
    const int32_t roll = entity.World().SharedRandom().Next(100);
    if (RollStepsAside(roll, config_->WarnChancePercent))
        entity.QueueAction(false, std::make_shared<MoveAsideAction>(crusher.shared_from_this()));
}

void CrushableComponent::OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) {
    // The rule is tested again here, so a component disabled since the warning does not kill.
    if (!CanBeCrushedBy(classes, crusher.Owner())) return;
    // The sound is optional and so is the player; without either one the kill still goes ahead.
    if (config_->CrushedSound)
        if (SoundPlayer* player = SoundPlayer::Current())
            player->PlayAt(false, *config_->CrushedSound, crusher.CenterPosition());
    KillEntity(entity, &crusher, CrushDamageKindsOf(crusher));
}

void CrushableComponent::OnCreated(SimEntity& entity) {
    // Stored before the base call so that the ally rule already applies to anything asked during
    // it.
    entity_ = &entity;
    ConditionalComponent::OnCreated(entity);
}

void CrushableComponent::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // While disabled, CrushableMask is 0, so the cells are refreshed once the component can answer
    // with its real mask.
    RefreshOccupiedCells(entity);
}

void CrushableComponent::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // The reverse case: the mask drops to 0, and the refresh follows the base class's own
    // handling.
    RefreshOccupiedCells(entity);
}

void CrushableComponent::RefreshOccupiedCells(SimEntity& entity) const {
    // An entity outside the world is skipped, as is a world without a world entity or cell map.
    if (!entity.InWorld()) return;
    SimEntity* worldEntity = entity.World().WorldEntity();
    WorldCellMap* cells = worldEntity != nullptr ? worldEntity->GetOrDefault<WorldCellMap>() : nullptr;
    if (cells == nullptr) return;
    // The mover is tried first, and an entity that has one is not refreshed a second time as a
    // plain occupier.
    if (GroundMover* mover = entity.GetOrDefault<GroundMover>())
        cells->Refresh(*mover);
    else if (const CellOccupier* occupier = entity.GetOrDefault<CellOccupier>())
        cells->RefreshOccupiedCells(*occupier);
}

const TypeInfo& CrushableComponent::StaticType() {
    // Both interfaces are listed as well as inherited, so the description names the two roles:
    // answering crush questions and being told of crushes.
    static const TypeInfo& info = TypeInfo::Describe<CrushableComponent>("CrushableComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CrushableSource>()
                                      .Interface<CrushNotified>();
    return info;
}

} // namespace Veltor::Common
