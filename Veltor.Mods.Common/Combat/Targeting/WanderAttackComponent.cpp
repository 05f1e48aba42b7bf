/*
 * Carries out each roaming step as a scan-and-attack action around a ground move, coloured like
 * the entity's attack move if it has one.
 */
#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackComponent.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Targeting/AttackMoveComponent.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <optional>

namespace Veltor::Common {

void WanderAttackComponent::OnCreated(SimEntity& entity) {
    // Looked up before the base class does its part, so that the pointer is already set should a
    // roaming step follow from there.
    attackMove_ = entity.GetOrDefault<AttackMoveComponent>();
    DelayedRegistration::OnCreated(entity);
}

void WanderAttackComponent::RoamTo(SimEntity& entity, PackedCell cell) {
    GroundMover* mover = Mover();
    if (mover == nullptr) return;
    // Stays empty without an attack-move component; the move is still made.
    std::optional<ArgbColor> colour;
    if (attackMove_ != nullptr) colour = attackMove_->MoveConfig().TargetLineColour;
    // The lambda copies the cell and colour but holds the mover by raw pointer, so the mover must
    // outlive the queued action.
    entity.AppendAction(std::make_shared<ScanAndAttackAction>(
        entity, [mover, cell, colour](SimEntity&) { return mover->MoveTo(cell, 0, nullptr, false, colour); }, false));
}

const TypeInfo& WanderAttackComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WanderAttackComponent>("WanderAttackComponent").Base<DelayedRegistration>();
    return info;
}

} // namespace Veltor::Common
