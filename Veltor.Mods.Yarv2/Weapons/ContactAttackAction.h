#pragma once

// The attack of a ContactFlagAttack: the attacker goes to the target
// entity, reserves its occupant slot when it first sees it (and gives up
// when another attacker holds it), holds the contact flag once it comes
// within ContactRange (no longer interruptible from then on), and next to
// the target leaves the world at the end of the frame to become the
// slot's occupant. A target that can no longer be occupied (dead, no
// longer valid, its slot disabled or taken) cancels the action after
// everything it held is given back; leaving the action early gives back
// the flag and the reservation too.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include <cstdint>
#include <optional>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Yarv2 {

class ContactFlagAttack;
class OccupantSlot;

class ContactAttackAction final : public Common::ApproachTargetAction {
public:
    ContactAttackAction(SimEntity& attacker, const CommandTarget& target, int32_t value,
                        std::optional<ArgbColor> lineColour, ContactFlagAttack& component);

    ContactFlagAttack& Component() const noexcept { return *component_; }
    const CommandTarget& AttackTarget() const noexcept { return attackTarget_; }
    bool HasContact() const noexcept { return contact_; }
    bool Arrived() const noexcept { return arrived_; }

    // The steps of the approach, open for the tests of each.
    bool CanOccupy(SimEntity& attacker, SimEntity& target) const;
    bool TryReserveSlot(SimEntity& attacker, SimEntity& target);
    void ReleaseSlot(SimEntity& attacker);
    void CheckContact(SimEntity& attacker, const CommandTarget& target);
    bool CanContinue(SimEntity& attacker, SimEntity& target);
    void OnArrived(SimEntity& attacker, SimEntity& target);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;
    void OnEntityDestroyed(SimEntity& entity) override;
    void OnTargetUpdated(SimEntity& entity, const CommandTarget& target, bool usingRemembered) override;
    bool CanStart(SimEntity& entity, SimEntity& target) override { return CanContinue(entity, target); }
    bool OnReached(SimEntity& entity, SimEntity& target) override;

private:
    void CancelItself(SimEntity& attacker);
    void OccupyAtFrameEnd(SimulationWorld& world, SimEntity& attacker);
    // The stored target's slot while it can take an occupant: its entity
    // alive, the slot enabled and empty.
    OccupantSlot* FreeSlot() const;

    ContactFlagAttack* component_;
    CommandTarget attackTarget_;
    bool contact_ = false;
    bool arrived_ = false;
};

} // namespace Veltor::Yarv2
