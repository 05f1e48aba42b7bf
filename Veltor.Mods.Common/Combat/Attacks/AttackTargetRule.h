#pragma once

// The command target rule of an attack component: offers its attack
// command for entity, frozen image and terrain targets, with the cursor of
// the weapon it would fire (in range or out of it). With the force
// modifier held, or for a terrain target, the rule switches to the forced
// attack command and keeps it for the rest of its life.
//
// The weapon whose cursor is shown is the best of those the component
// would choose: unpaused mounts before paused ones, then the longest
// range; on a tie the first in mount order.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <span>
#include <string>

namespace Veltor::Common {

class AttackComponent;
class WeaponMount;

class AttackTargetRule final : public CommandTargetRule {
public:
    AttackTargetRule(AttackComponent& owner, std::string commandName, int32_t priority);

    AttackComponent& Owner() const noexcept { return *owner_; }
    bool TargetsTerrain() const override { return true; }

    bool CanTarget(const SimEntity& viewer, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;
    bool CanTargetEntityOrImage(const SimEntity& viewer, const CommandTarget& target, int32_t& modifiers,
                                std::string& cursor);
    bool CanTargetCell(const SimEntity& viewer, PackedCell cell, int32_t modifiers, std::string& cursor);

    // The mount whose cursor the rule shows; null for none.
    static WeaponMount* BestWeapon(std::span<WeaponMount* const> weapons);

private:
    AttackComponent* owner_;
};

} // namespace Veltor::Common
