/*
 * Turns one attack component into lines, one per Produce call, until null ends the walk. The cast
 * in the constructor settles the kind once: loophole components go through LoopholeLine, others
 * through BarrelLine. Both keep their place in members between calls, so an object serves a single
 * walk, and Fresh builds another that starts from the beginning.
 */
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatGeometryAttackItems.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/LoopholeAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/CombatDebugDisplay.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

namespace Veltor::Common {

namespace {

Int3Offset ToWorld(const ModelFrameView* view, Int3Offset v) { return view != nullptr ? view->LocalToWorld(v) : v; }

} // namespace

CombatGeometryAttackItems::CombatGeometryAttackItems(CombatDebugDisplay& overlay, const SimEntity& entity,
                                                     AttackComponent& attack)
    : overlay_(&overlay), entity_(&entity), attack_(&attack),
      loopholes_(dynamic_cast<const LoopholeAttackComponent*>(&attack)) {}

std::shared_ptr<DrawItemProducer> CombatGeometryAttackItems::Fresh() const {
    return std::make_shared<CombatGeometryAttackItems>(*overlay_, *entity_, *attack_);
}

Int3Offset CombatGeometryAttackItems::Scaled(Int3Offset v) {
    const int32_t length = v.Length();
    // A zero vector has no direction to draw along.
    if (length == 0) return Int3Offset{};
    // Multiplying before dividing keeps the direction in whole numbers: (3, 4, 0) has length 5 and
    // becomes (672, 896, 0) / 5 = (134, 179, 0), while dividing first would leave zero.
    return (v * CombatDebugDisplay::LineLength).Divide(length);
}

RenderablePtr CombatGeometryAttackItems::Produce(int32_t step) {
    return loopholes_ != nullptr ? LoopholeLine(step) : BarrelLine();
}

RenderablePtr CombatGeometryAttackItems::LoopholeLine(int32_t step) {
    const ModelFrameView* view = overlay_->ModelFrame(*entity_);
    // Later steps reuse this value, so the walk has to begin with step 0; otherwise the loopholes
    // would be drawn with the default rotation.
    if (step == 0) body_ = view != nullptr ? view->QuantizeRotation(entity_->Orientation()) : entity_->Orientation();
    // The second edge starts from the muzzle and direction stored by the call before. Only now
    // does the index move on, so both lines belong to the same loophole.
    if (secondEdge_) {
        secondEdge_ = false;
        index_ += 1;
        return std::make_shared<GradientLineItem>(muzzle_, muzzle_ + Scaled(edgeB_), 1.0f,
                                                  CombatDebugDisplay::LoopholeColour);
    }
    const std::vector<Loophole>& loopholes = loopholes_->LoopholeConfig().Loopholes;
    if (index_ >= loopholes.size()) return nullptr;
    const Loophole& loophole = loopholes[index_];
    const Int3Offset forward(CombatDebugDisplay::LineLength, 0, 0);
    muzzle_ = entity_->CenterPosition() + ToWorld(view, loophole.Offset.Rotate(body_));
    // The arc is added on one side and taken off on the other, so the edges lie two arcs apart:
    // yaw 128 with arc 64 gives 192 and 64.
    edgeA_ = ToWorld(view, forward.Rotate(IntRotation::FromYaw(loophole.Yaw + loophole.Arc)).Rotate(body_));
    edgeB_ = ToWorld(view, forward.Rotate(IntRotation::FromYaw(loophole.Yaw - loophole.Arc)).Rotate(body_));
    secondEdge_ = true;
    return std::make_shared<GradientLineItem>(muzzle_, muzzle_ + Scaled(edgeA_), 1.0f,
                                              CombatDebugDisplay::LoopholeColour);
}

RenderablePtr CombatGeometryAttackItems::BarrelLine() {
    // Only read: the mounts place barrels without changing the entity.
    SimEntity& entity = const_cast<SimEntity&>(*entity_);
    const std::span<WeaponMount* const> mounts = attack_->Weapons();
    while (mount_ < mounts.size()) {
        const WeaponMount& mount = *mounts[mount_];
        const std::span<const BarrelPose> barrels = mount.Barrels();
        // A mount that is disabled, has no barrels or has used them up gives way to the next. The
        // barrel index must return to 0 here, or the next mount would lose its first barrels.
        if (mount.IsDisabled() || barrel_ >= barrels.size()) {
            mount_ += 1;
            barrel_ = 0;
            continue;
        }
        const BarrelPose& barrel = barrels[barrel_];
        barrel_ += 1;
        // The probe lies one line length further along the barrel's own x axis, (324, 0, 0) for a
        // barrel at (100, 0, 0). Placing both points through the same mount call makes the line
        // follow its turns.
        const BarrelPose probe{barrel.Offset + Int3Offset(CombatDebugDisplay::LineLength, 0, 0), barrel.Yaw};
        const Int3Position centre = entity.CenterPosition();
        return std::make_shared<GradientLineItem>(centre + mount.BarrelWorldOffsetFor(entity, barrel),
                                                  centre + mount.BarrelWorldOffsetFor(entity, probe), 1.0f,
                                                  CombatDebugDisplay::BarrelColour);
    }
    return nullptr;
}

} // namespace Veltor::Common
