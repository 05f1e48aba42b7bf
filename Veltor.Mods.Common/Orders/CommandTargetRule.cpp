/*
 * Holds the shared part of aiming a command: CanTarget filters by target kind, force requirement
 * and relation, then passes the target to the subclass test for its kind. The default tests
 * refuse, so a subclass accepts only what it overrides.
 */
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

bool CommandTargetRule::CanTargetEntity(const SimEntity&, const SimEntity&, int32_t, std::string&) { return false; }

bool CommandTargetRule::CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) {
    return false;
}

bool CommandTargetRule::TargetOverridesSelection(const SimEntity&, const CommandTarget&, std::span<SimEntity* const>,
                                                 PackedCell, int32_t) {
    return true;
}

// ModifiersFrom shifts raw key bits and relies on the low three being Shift 1, Alt 2 and Ctrl 4;
// renumbering them stops the build here. For Ctrl, 4 << 1 is 8, which the mask clears, and 4 >> 2
// gives 1, the force bit.
static_assert(CommandTargetRule::ModifiersFrom(ModifierKeys::Ctrl) == CommandTargetRule::ForceModifier);
static_assert(CommandTargetRule::ModifiersFrom(ModifierKeys::Shift) == CommandTargetRule::QueueModifier);
static_assert(CommandTargetRule::ModifiersFrom(ModifierKeys::Alt) == CommandTargetRule::ForceAltModifier);
static_assert(CommandTargetRule::ModifiersFrom(ModifierKeys::Meta) == 0);

bool CommandTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                                  std::string& pointer) {
    const TargetKind kind = target.Kind();
    if (kind != TargetKind::Entity && kind != TargetKind::FrozenImage) return false;
    // Pointer and queued state are written before the remaining tests, so a refusal further down
    // leaves both changed.
    pointer = pointer_;
    SetQueued((modifiers & QueueModifier) != 0);
    const bool forced = (modifiers & ForceModifier) != 0;
    if (requiredForce_.has_value() && *requiredForce_ != forced) return false;

    const ParticipantObject* targetOwner =
        kind == TargetKind::Entity ? target.TargetEntity()->Owner() : target.TargetFrozenImage()->Owner();
    // Checked even when forced, so a subject without an owner raises whether or not the relation
    // is needed.
    if (subject.Owner() == nullptr)
        throw NullReferenceError(
            fmt::format("The entity {} has no owner to aim the command '{}' for.", subject.ToString(), commandName_));
    if (!forced) {
        const ParticipantRelation stance = subject.Owner()->StanceToward(targetOwner);
        if (stance == ParticipantRelation::Ally && !targetsAllies_) return false;
        if (stance == ParticipantRelation::Enemy && !targetsEnemies_) return false;
    }
    if (kind == TargetKind::FrozenImage)
        return CanTargetFrozenImage(subject, *target.TargetFrozenImage(), modifiers, pointer);
    // The subclass test gets the modifiers by value, so bits it adds do not reach the caller; a
    // rule that must return them overrides CanTarget.
    return CanTargetEntity(subject, *target.TargetEntity(), modifiers, pointer);
}

} // namespace Veltor::Common
