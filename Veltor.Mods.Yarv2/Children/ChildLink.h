#pragma once

// The component of a child that a spawner built: it remembers the parent
// and the spawner, follows the parent's target with the child's attacks,
// tells the spawner when the child is gone and carries out the fate the
// spawner hands down when the parent is killed or changes owner. It has no
// flag condition: it always reacts.
//
// The parent is held until the child goes, even once the parent is dead:
// what becomes of the child then is read from the parent's own state (dead,
// owner, replacement), which every peer shares, and never from whether
// something else, such as a selection, still keeps the parent in memory.
// The spawner is a component of the parent and so lives as long.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/KilledListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {
class AttackComponent;
}

namespace Veltor::Yarv2 {

class ChildLinkConfig;
class ChildLossListener;

class ChildLink : public Object,
                  public CreatedListener,
                  public OwnerChangedListener,
                  public Common::KilledListener,
                  public Common::DeathListener,
                  public EntityReferenceHolder {
public:
    explicit ChildLink(const ChildLinkConfig* config);

    const ChildLinkConfig& LinkConfig() const noexcept { return *config_; }
    const std::vector<Common::AttackComponent*>& Armaments() const noexcept { return armaments_; }
    // Null until linked, and once the child is gone.
    const std::shared_ptr<SimEntity>& Parent() const noexcept { return parent_; }
    ChildLossListener* Spawner() const noexcept { return spawner_; }
    const CommandTarget& Target() const noexcept { return target_; }

    virtual void OnParentOwnerChanged(SimEntity& child, ParticipantObject* oldOwner, ParticipantObject* newOwner,
                                      int32_t fate);
    // A killer of null, or one without an owner, makes ChangeOwner keep the
    // child: there is nobody to hand it to. A Kill without a killer is
    // credited to the child itself.
    virtual void OnParentKilled(SimEntity& child, SimEntity* killer, int32_t fate);
    // Orders every enabled attack at a changed target; an invalid one stops
    // the child instead.
    virtual void SetTarget(SimEntity& child, const CommandTarget& target);
    // Drops the target and cancels the child's orders.
    virtual void Stop(SimEntity& child);
    virtual void LinkToParent(SimEntity& child, SimEntity& parent, ChildLossListener* spawner);
    virtual void OnChildGone(SimEntity& child);

    // Whether a new target differs from the current one: another kind, a
    // terrain target at another position, or an entity target naming
    // another entity.
    static bool TargetChanged(const CommandTarget& current, const CommandTarget& next);

    void Created(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    // The child's death, told by its health, or without one by the kill.
    void Killed(SimEntity& entity, SimEntity*) override { OnChildGone(entity); }
    void OnKilled(SimEntity& entity, const Common::DamageEvent&) override { OnChildGone(entity); }
    void ReleaseEntityReferences(SimEntity&) override {
        target_ = CommandTarget();
        parent_.reset();
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Whether the child's own move to the new owner costs it its life.
    virtual bool DiesOnCapture(const SimEntity* parent, ParticipantObject* newOwner) const;
    // Kills the child at the end of the frame, if it still lives then.
    void KillAtFrameEnd(SimEntity& child, SimEntity* attacker) const;

private:
    const ChildLinkConfig* config_;
    std::vector<Common::AttackComponent*> armaments_;
    ChildLossListener* spawner_ = nullptr;
    std::shared_ptr<SimEntity> parent_;
    CommandTarget target_;
};

} // namespace Veltor::Yarv2
