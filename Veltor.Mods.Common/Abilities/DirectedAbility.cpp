/*
 * Decides from ChooseHeading whether aiming yields a cell alone or a cell with a heading, and
 * gives derived abilities one sequence for turning a command into a send.
 */
#include "Veltor.Mods.Common/Abilities/DirectedAbility.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>

namespace Veltor::Common {

DirectedAbility::DirectedAbility(SimEntity& entity, const DirectedAbilityConfig& config)
    : ChargedAbility(entity, config), directedConfig_(&config) {}

AimingStyle DirectedAbility::Aiming() const {
    return directedConfig_->ChooseHeading ? AimingStyle::Heading : AimingStyle::Cell;
}

std::optional<TurnAngle> DirectedAbility::HeadingOf(const CommandRecord& command) const {
    if (!directedConfig_->ChooseHeading) return std::nullopt;
    const uint32_t facing = command.ExtraData();
    // The value is unsigned, so a "none" of -1 arrives as 4294967295 and is refused by this upper
    // bound as well.
    if (facing > 255) return std::nullopt;
    return TurnAngle::FromFacing(static_cast<int32_t>(facing));
}

void DirectedAbility::CarryOutTowards(SimEntity& entity, const CommandRecord& command, ChargeTimerManager& manager,
                                      const Sender& send) {
    // The shared part runs before the target is looked at, so a target without a centre still goes
    // through it but gets neither the send nor the use notice.
    ChargedAbility::CarryOut(entity, command, manager);
    const std::optional<Int3Position> target = TargetCentre(command.Target());
    if (!target.has_value()) return;
    send(*target, HeadingOf(command));
    AnnounceUse();
}

const TypeInfo& DirectedAbility::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DirectedAbility>("DirectedAbility").Base<ChargedAbility>();
    return info;
}

} // namespace Veltor::Common
