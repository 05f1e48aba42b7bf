/*
 * Ties a child to the parent whose spawner built it. Orders and fates come down from the parent's
 * side through SetTarget, OnParentKilled and OnParentOwnerChanged, while the child's own death
 * goes up to the spawner through OnChildGone. LinkToParent has to come first for the upward report
 * and the capture check to have any effect. Killing is put off to the end of the frame, whereas a
 * change of owner is carried out at once.
 */
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Children/ChildFate.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildLossListener.h"

namespace Veltor::Yarv2 {

ChildLink::ChildLink(const ChildLinkConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A child link needs its configuration.");
}

void ChildLink::Created(SimEntity& entity) {
    // Cleared first, so that a repeated call does not list an attack twice.
    armaments_.clear();
    for (Common::AttackComponent& attack : entity.All<Common::AttackComponent>()) armaments_.push_back(&attack);
}

void ChildLink::LinkToParent(SimEntity&, SimEntity& parent, ChildLossListener* spawner) {
    parent_ = parent.shared_from_this();
    spawner_ = spawner;
}

void ChildLink::OnChildGone(SimEntity& child) {
    // The local copy keeps the parent alive through the spawner's callback, even if parent_ is
    // released during it. A dead parent is not told.
    const std::shared_ptr<SimEntity> parent = parent_;
    if (parent == nullptr || parent->IsDead() || spawner_ == nullptr) return;
    spawner_->OnChildLost(*parent, child);
}

// Targets of the same kind that are neither terrain nor entity count as unchanged, so one empty
// target after another causes no new order.
bool ChildLink::TargetChanged(const CommandTarget& current, const CommandTarget& next) {
    const TargetKind kind = current.Kind();
    if (kind != next.Kind()) return true;
    if (kind == TargetKind::Terrain) return current.CenterPosition() != next.CenterPosition();
    if (kind == TargetKind::Entity) return current.TargetEntity() != next.TargetEntity();
    return false;
}

void ChildLink::SetTarget(SimEntity& child, const CommandTarget& target) {
    // The comparison comes before the validity check, so repeating the current target neither
    // orders the attacks again nor stops the child.
    if (!TargetChanged(target_, target)) return;
    if (!target.IsValidFor(child.Owner())) {
        Stop(child);
        return;
    }
    target_ = target;
    for (Common::AttackComponent* attack : armaments_)
        if (!attack->IsDisabled())
            attack->AttackTarget(target, Common::AttackSource::Command, false, true, true, std::nullopt);
}

void ChildLink::Stop(SimEntity& child) {
    target_ = CommandTarget();
    child.CancelCurrentAction();
}

// Child and attacker are held weakly, since either may be gone by the end of the frame; if the
// attacker is, the child counts as its own killer. The damage types are copied so that the task
// does not depend on this component.
void ChildLink::KillAtFrameEnd(SimEntity& child, SimEntity* attacker) const {
    std::weak_ptr<SimEntity> weakAttacker = attacker != nullptr ? attacker->weak_from_this() : child.weak_from_this();
    child.World().AddFrameEndTask(
        [weakChild = child.weak_from_this(), weakAttacker, kinds = config_->DamageTypes](SimulationWorld&) {
            std::shared_ptr<SimEntity> target = weakChild.lock();
            // Several kills may be queued for the same child in one frame; those after the first
            // end here.
            if (target == nullptr || target->IsDead()) return;
            std::shared_ptr<SimEntity> by = weakAttacker.lock();
            Common::KillEntity(*target, by != nullptr ? by.get() : target.get(), kinds);
        });
}

void ChildLink::OnParentKilled(SimEntity& child, SimEntity* killer, int32_t fate) {
    if (fate == ChildFate::ChangeOwner) {
        ParticipantObject* newOwner = killer != nullptr ? killer->Owner() : nullptr;
        if (newOwner == nullptr) return;
        // Orders are cancelled before the handover, so that none given under the old owner carries
        // on under the new one.
        child.CancelCurrentAction();
        child.ChangeOwner(newOwner);
    } else if (fate == ChildFate::Kill) {
        KillAtFrameEnd(child, killer);
    }
}

void ChildLink::OnParentOwnerChanged(SimEntity& child, ParticipantObject*, ParticipantObject* newOwner, int32_t fate) {
    if (fate == ChildFate::ChangeOwner) {
        child.CancelCurrentAction();
        child.ChangeOwner(newOwner);
    } else if (fate == ChildFate::Kill) {
        // A change of owner has no killer, so the child is named as its own.
        KillAtFrameEnd(child, &child);
    }
}

// A child that follows its parent is spared, because the parent's owner then equals the new one.
// If the parent belongs to A and the child alone goes to B, it dies unless SurviveCapture is set.
// Without a parent, or with a dead one, it lives.
bool ChildLink::DiesOnCapture(const SimEntity* parent, ParticipantObject* newOwner) const {
    return parent != nullptr && !parent->IsDead() && parent->Owner() != newOwner && !config_->SurviveCapture;
}

void ChildLink::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    if (DiesOnCapture(parent_.get(), newOwner)) KillAtFrameEnd(entity, &entity);
}

const TypeInfo& ChildLink::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChildLink>("ChildLink")
                                      .Interface<CreatedListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<Common::KilledListener>()
                                      .Interface<Common::DeathListener>()
                                      .Interface<EntityReferenceHolder>();
    return info;
}

} // namespace Veltor::Yarv2
