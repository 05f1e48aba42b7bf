#pragma once

// Helpers of the typed chat commands: the entity that stands for a selected
// entity's owner, the help listing's order, and the number a command reads
// from what the player typed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class TextCommandHandler;
class TextCommandRegistry;

class ChatCommands {
public:
    // The own entity of e's owner; NullReferenceError for an entity without one.
    static SimEntity* OwnerEntityOf(const SimEntity& e);
    // The help listing sorts command names by the name itself.
    static std::string HelpSortKey(std::string_view name) { return std::string(name); }
    // The names in help order (ordinal, stable).
    static std::vector<std::string> InHelpOrder(std::vector<std::string> names);
    // The whole argument as a decimal int32 in the invariant integer syntax
    // (blanks around it and a sign allowed); none for an empty or sign-only
    // text, trailing text or a value out of range. Never raises: the text is
    // the player's.
    static std::optional<int32_t> ParseInteger(std::string_view arguments) noexcept;

    // The world entity's text command registry; NullReferenceError naming
    // the command class when the world has none.
    static TextCommandRegistry& RegistryOf(const SimulationWorld& world, std::string_view commandClass);
    // Registers the handler under the name, with the translated text of the
    // help key as its help line.
    static void RegisterWithHelp(TextCommandRegistry& registry, std::string_view name, std::string_view helpKey,
                                 TextCommandHandler& handler);
};

} // namespace Veltor::Common
