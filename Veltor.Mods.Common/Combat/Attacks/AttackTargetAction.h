#pragma once

// Brings a flyer into attack range of a target and keeps attacking it: in
// repeated runs over the target, hovering in place facing it, or in
// strafing passes, as the attack component's style says. The action fires
// nothing itself: it hands the attack component the target and moves the
// flyer. A target lost from sight is attacked at the place it was last
// seen while that stays valid. Once every weapon is out of use the flyer
// goes back to a host to be refilled (when it has a refill component), and
// the attack resumes afterwards unless the settings end the order there.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/TargetLineSource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class AirMover;
class FlyingAttack;
class RefillHostSource;
class WeaponMount;

class AttackTargetAction final : public EntityAction, public TargetLineSource, public StanceChangeListener {
public:
    // The source that gives up instead of going back for a refill: an
    // attack on the way of another order (AttackSource::OnTheWay).
    static constexpr int32_t OnTheWaySource = 2;
    // The colour of the approach lines.
    static constexpr ArgbColor ApproachColour{0xFFFF0000};

    // InvalidCastError naming the entity when it has no flying mover or no
    // flying attack component.
    AttackTargetAction(SimEntity& entity, int32_t source, CommandTarget target, bool forced,
                       std::optional<ArgbColor> lineColour);

    const CommandTarget& Target() const noexcept { return target_; }
    const CommandTarget& RememberedTarget() const noexcept { return rememberedTarget_; }
    bool UseRememberedTarget() const noexcept { return useRememberedTarget_; }
    const CommandTarget& EffectiveTarget() const noexcept { return useRememberedTarget_ ? rememberedTarget_ : target_; }
    int32_t AttackRange() const noexcept { return attackRange_; }
    bool Resupplying() const noexcept { return resupplying_; }
    bool Forced() const noexcept { return forced_; }

    // A drop of the targeting level lets the target go unless the attack
    // was forced or the priorities still accept what was last seen.
    void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override;

    std::vector<CommandTarget> Targets() const override { return {target_}; }
    // While it goes back for a refill, the lines of the way to the host
    // come first, and its own line follows unless the refill ends the
    // order; without a line colour there are none at all.
    Generator<TargetLineNode> TargetLineNodes(const SimEntity& entity) const override;
    // The weapon is left out of the attack: paused, or unable to hit the
    // target.
    bool IsWeaponFiltered(const WeaponMount& mount, const SimEntity& entity) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;
    void OnLastRun(SimEntity& entity) override;

private:
    // Where the target is now, and the range against it.
    void RememberPlace();
    // Who owns the target and its kinds, for the targeting's priorities.
    void RememberOwnerAndTypes();
    bool WeaponsUsedUp(const SimEntity& entity) const;

    AirMover& mover_;
    FlyingAttack& attack_;
    RefillHostSource* resupply_;
    CommandTarget target_;
    CommandTarget rememberedTarget_;
    TargetTypeSet targetTypes_;
    const ParticipantObject* targetOwner_ = nullptr;
    int32_t source_;
    bool forced_;
    std::optional<ArgbColor> lineColour_;
    int32_t strafeLength_;
    int32_t attackRange_ = 0;
    bool useRememberedTarget_ = false;
    bool targetHanded_ = false;
    bool resupplying_ = false;
};

} // namespace Veltor::Common
