/*
 * Turns one typed chat line into commands for the owners of the selected entities. HandleCommand
 * first settles the number, then gathers distinct owners from the world's selection, and last
 * issues one command per owner. Two handlers set up with different command names share this path,
 * and RegisterBoth ties them to their chat words.
 */
#include "Veltor.Mods.Common/World/OwnerWideChatCommand.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/MarkedEntitySet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/World/ChatCommands.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

OwnerWideChatCommand::OwnerWideChatCommand(SimulationWorld& world, std::string commandName, bool takesNumber)
    : world_(world), commandName_(std::move(commandName)), takesNumber_(takesNumber) {}

OwnerWideChatCommand OwnerWideChatCommand::WithFixedData(SimulationWorld& world, std::string commandName,
                                                         int32_t data) {
    // Passing false for takesNumber keeps HandleCommand from parsing the text, which would replace
    // the fixed data.
    OwnerWideChatCommand command(world, std::move(commandName), false);
    command.fixedData_ = data;
    return command;
}

void OwnerWideChatCommand::RegisterBoth(TextCommandRegistry& registry, OwnerWideChatCommand& reveal,
                                        OwnerWideChatCommand& cash) {
    registry.Register(RevealChat, reveal);
    registry.RegisterHelp(RevealChat, "Reveals the map to the owners of the selected units.");
    registry.Register(CashChat, cash);
    registry.RegisterHelp(CashChat, "Gives the owners of the selected units the amount of cash given.");
}

void OwnerWideChatCommand::HandleCommand(std::string_view, std::string_view arguments) {
    std::optional<int32_t> number = fixedData_;
    if (takesNumber_) {
        number = ChatCommands::ParseInteger(arguments);
        if (!number) return;
    }
    const MarkedEntitySet* selection = world_.MarkedEntities();
    if (selection == nullptr) return;
    // Owners are gathered before anything is issued. Units owned by A, B and A give the list A, B,
    // so two commands go out and A isn't served twice.
    std::vector<SimEntity*> owners;
    for (SimEntity* selected : selection->Members()) {
        SimEntity* owner = ChatCommands::OwnerEntityOf(*selected);
        if (owner != nullptr && std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
    }
    for (SimEntity* owner : owners) {
        CommandRecord command = CommandRecord::CreateBasic(commandName_, owner->shared_from_this(), false);
        // A negative number wraps in the cast: -1 is stored as 4294967295. Without a number the
        // extra data isn't set.
        if (number) command.SetExtraData(static_cast<uint32_t>(*number));
        world_.IssueCommand(command);
    }
}

} // namespace Veltor::Common
