/*
 * Serves typed chat commands at two moments: when they are registered with the world's registry
 * and when they run on a player's text. A missing owner or registry is raised as an error, whereas
 * bad player input comes back as an empty result.
 */
#include "Veltor.Mods.Common/World/ChatCommands.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

SimEntity* ChatCommands::OwnerEntityOf(const SimEntity& e) {
    if (e.Owner() == nullptr) throw NullReferenceError(fmt::format("Entity {} has no owner.", e.ID()));
    return e.Owner()->ParticipantEntity();
}

std::vector<std::string> ChatCommands::InHelpOrder(std::vector<std::string> names) {
    // The comparison is by character code and not by language, so with ASCII names "Zoom" comes
    // before "all". The list was taken by value, so the caller's own order stays as it was unless
    // it moves the list in.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return HelpSortKey(a) < HelpSortKey(b); });
    return names;
}

std::optional<int32_t> ChatCommands::ParseInteger(std::string_view arguments) noexcept {
    int32_t value = 0;
    // The optional keeps a typed 0 apart from text that is no number; a plain int32 could not tell
    // them apart.
    if (!InvariantText::TryParseInt32(arguments, value)) return std::nullopt;
    return value;
}

TextCommandRegistry& ChatCommands::RegistryOf(const SimulationWorld& world, std::string_view commandClass) {
    SimEntity* worldEntity = world.WorldEntity();
    TextCommandRegistry* registry = worldEntity != nullptr ? worldEntity->GetOrDefault<TextCommandRegistry>() : nullptr;
    // A world without an entity and a world entity without the component both end here, so the
    // returned reference is bound to an existing registry.
    if (registry == nullptr)
        throw NullReferenceError(
            fmt::format("The world entity has no text command registry for the {}.", commandClass));
    return *registry;
}

void ChatCommands::RegisterWithHelp(TextCommandRegistry& registry, std::string_view name, std::string_view helpKey,
                                    TextCommandHandler& handler) {
    registry.Register(name, handler);
    // The help key is translated here, at registration, so the registry receives the finished text
    // and not the key.
    registry.RegisterHelp(name, LocalizeText(helpKey));
}

} // namespace Veltor::Common
