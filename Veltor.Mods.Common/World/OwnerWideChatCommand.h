#pragma once

// A typed chat command that acts for the owners of the selected entities:
// each distinct owner entity of the world's current selection gets one
// command of a fixed name, in the order the selection first names them. A
// command that takes a number reads it from the typed text and issues
// nothing when the text is no number; the number goes in the command's data.
// A command with fixed data ignores the typed text.

#include "Veltor.Mods.Common/Interfaces/Tools/TextCommandRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class OwnerWideChatCommand final : public TextCommandHandler {
public:
    // The two commands the shared rules register.
    static constexpr std::string_view RevealChat = "reveal", RevealCommand = "DevRevealMap";
    static constexpr std::string_view CashChat = "givecash", CashCommand = "DevGiveCash";

    // The world must outlive the handler.
    OwnerWideChatCommand(SimulationWorld& world, std::string commandName, bool takesNumber);
    // Always the given data, whatever the text.
    static OwnerWideChatCommand WithFixedData(SimulationWorld& world, std::string commandName, int32_t data);

    // Both of them under their chat names, with their help lines.
    static void RegisterBoth(TextCommandRegistry& registry, OwnerWideChatCommand& reveal, OwnerWideChatCommand& cash);

    void HandleCommand(std::string_view name, std::string_view arguments) override;

private:
    SimulationWorld& world_;
    std::string commandName_;
    bool takesNumber_;
    std::optional<int32_t> fixedData_;
};

} // namespace Veltor::Common
