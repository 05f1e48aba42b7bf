/*
 * Tests only the sixteen names that IsDebugCommand knows; the verdict rests on the record's
 * subject and the sending client, not on whether that subject's privileges are enabled.
 */
#include "Veltor.Mods.Common/Debug/DebugCommandValidator.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Debug/DebugPrivilegeComponent.h"

#include <memory>

namespace Veltor::Common {

bool DebugCommandValidator::AcceptsCommand(const CommandRecord& record, SimulationWorld&, FrameCommandManager& manager,
                                           int32_t client) {
    if (!DebugPrivilegeComponent::IsDebugCommand(record.Name()) || manager.IsReplay()) return true;
    const ParticipantObject* owner = record.SubjectOwner();
    // A subject without an owner is refused here.
    return owner != nullptr && owner->Playable() && owner->ClientIndex() == client;
}

void DebugCommandValidator::EnsureOn(SimulationWorld& world) {
    // Every privilege component calls this from Setup, so the scan stops a second participant from
    // adding a second validator.
    for (const std::shared_ptr<CommandValidator>& validator : world.CommandValidators())
        if (dynamic_cast<const DebugCommandValidator*>(validator.get()) != nullptr) return;
    world.AddCommandValidator(std::make_shared<DebugCommandValidator>());
}

} // namespace Veltor::Common
