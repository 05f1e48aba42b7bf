/*
 * Joins a command's match switch to the work it turns on. The configuration offers the switch and
 * reads it back under the same OptionId, and the resulting value can be passed to QueueApplyTask,
 * which puts the command off to the end of the frame. The remaining functions pick out
 * participants by their slot or linked setup.
 */
#include "Veltor.Mods.Common/WorldServices/OptionEnabledCommandPieces.h"

#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"
#include "Veltor.Mods.Common/WorldServices/OptionEnabledCommandConfig.h"

#include <memory>

namespace Veltor::Common {

// The preview map is ignored, so the same switch is offered for every map.
MatchOptionSequence OptionEnabledCommandConfig::Options(const MapEntry&) const {
    return OneSwitchOption(OptionId, Label, Description, Visible, DisplayOrder, Enabled, Locked);
}

bool OptionEnabledCommandConfig::SwitchValue(const SimulationWorld& world) const {
    return SwitchOf(world, OptionId, Enabled);
}

const TypeInfo& OptionEnabledCommandConfig::StaticType() {
    using C = OptionEnabledCommandConfig;
    // Not marked creatable: the constructor is protected, and Create is left to derived
    // configurations.
    static const TypeInfo& info = TypeInfo::Describe<C>("OptionEnabledCommandConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Label", &C::Label)
                                      .Field("Description", &C::Description)
                                      .Field("Enabled", &C::Enabled)
                                      .Field("Locked", &C::Locked)
                                      .Field("Visible", &C::Visible)
                                      .Field("DisplayOrder", &C::DisplayOrder);
    return info;
}

bool QueueApplyTask(OptionEnabledCommand& command, SimEntity& entity, bool enabled, bool userAllows) {
    if (!enabled || !userAllows) return false;
    // The entity is captured by shared pointer and stays allocated until the task runs; the
    // command is captured by reference, so it must still exist then.
    entity.World().AddFrameEndTask([&command, self = entity.shared_from_this()](SimulationWorld&) {
        // Shared ownership keeps the memory but does not prevent disposal within the frame.
        if (!self->Disposed()) command.Apply(*self);
    });
    return true;
}

bool IsListedParticipant(const ParticipantObject& participant) { return participant.Playable(); }

bool HasLinkedSetup(const ParticipantObject& participant) { return participant.PlayerReference() != nullptr; }

ParticipantObject* LinkedInitParticipant(const SimulationWorld& world) {
    // The first match in the world's participant order wins.
    for (ParticipantObject* participant : world.Participants())
        if (HasLinkedSetup(*participant)) return participant;
    return nullptr;
}

} // namespace Veltor::Common
