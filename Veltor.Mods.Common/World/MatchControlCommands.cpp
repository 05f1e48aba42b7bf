/*
 * Registers two chat commands when the world loads and tells them apart by name when one is typed.
 * One flips the world's pause request, the other issues an ordinary command for the local
 * participant's entity. Before WorldLoaded has set world_, HandleCommand does nothing.
 */
#include "Veltor.Mods.Common/World/MatchControlCommands.h"

#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryList.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"

#include <string>

namespace Veltor::Common {

// The cast gives null for a missing manager and for one of another kind, so both count as not
// local; pausing then depends on the participant's outcome.
bool MatchControlCommands::MayAlwaysPause(const SimulationWorld& world) {
    const auto* manager = dynamic_cast<const FrameCommandManager*>(world.CommandManager());
    return manager != nullptr && manager->Connection().IsLocalEcho();
}

void MatchControlCommands::WorldLoaded(SimulationWorld& world) {
    world_ = &world;
    TextCommandRegistry& registry = ChatCommands::RegistryOf(world, "match control commands");
    ChatCommands::RegisterWithHelp(registry, PauseName, PauseHelpKey, *this);
    ChatCommands::RegisterWithHelp(registry, GiveUpName, GiveUpHelpKey, *this);
}

// Text typed after the name is ignored.
void MatchControlCommands::HandleCommand(std::string_view name, std::string_view) {
    if (world_ == nullptr) return;
    const ParticipantObject* local = world_->LocalParticipant();
    // Without a local participant only a local game can be paused. The new request is the opposite
    // of the current one, so the same command pauses and resumes.
    if (name == PauseName) {
        // A pause request, not SetPaused: pausing this world alone would
        // stop one peer of a networked match and split the simulation.
        if (MayAlwaysPause(*world_) || (local != nullptr && local->Outcome() != EndedOutcome))
            world_->RequestPause(!world_->PauseRequested());
    } else if (name == GiveUpName) {
        // Without an own entity giving up does nothing and throws nothing, as there is no subject
        // to issue the command for.
        SimEntity* own = local != nullptr ? local->ParticipantEntity() : nullptr;
        if (own != nullptr)
            world_->IssueCommand(CommandRecord::CreateBasic(std::string(IndexedEntryList::SurrenderCommand),
                                                            own->shared_from_this(), false));
    }
}

const TypeInfo& MatchControlCommands::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MatchControlCommands>("MatchControlCommands").Interface<WorldLoadedListener>();
    return info;
}

// The context goes unused, because the world arrives with WorldLoaded.
std::unique_ptr<Object> MatchControlCommandsConfig::Create(EntityInitContext&) const {
    return std::make_unique<MatchControlCommands>();
}

const TypeInfo& MatchControlCommandsConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MatchControlCommandsConfig>("MatchControlCommandsConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
