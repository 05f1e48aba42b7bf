/*
 * Decides whether the mend command may be aimed at what is under the cursor, and which cursor to
 * show. Acceptance and relation are asked of the command, so the rule holds no state but its
 * pointer.
 */
#include "Veltor.Mods.Common/HostServices/MendTargetRule.h"

#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/HostServices/MendCommand.h"

namespace Veltor::Common {

namespace {

constexpr int32_t IntactTargetState = 1;

} // namespace

MendTargetRule::MendTargetRule(const MendCommand& command)
    : CommandTargetRule(std::string(MendCommand::MendCommandName), RulePriority, command.Config().MendCursor, true,
                        true),
      command_(&command) {}

bool MendTargetRule::CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t, std::string& pointer) {
    // A refusal returns before pointer is written, so the caller's value stays as it was.
    if (!command_->AcceptsEntity(target) || !command_->RelationValid(subject, target.Owner())) return false;
    pointer =
        target.DamageState() == IntactTargetState ? command_->Config().IntactCursor : command_->Config().MendCursor;
    return true;
}

bool MendTargetRule::CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t,
                                          std::string& pointer) {
    if (!command_->AcceptsFrozen(image) || !command_->RelationValid(subject, image.Owner())) return false;
    // Damage is read from the image, so the cursor can differ from the one the live entity would
    // give.
    pointer =
        image.DamageState() == IntactTargetState ? command_->Config().IntactCursor : command_->Config().MendCursor;
    return true;
}

} // namespace Veltor::Common
