#pragma once

// A sub-command of the utility program, chosen by its name (the first
// argument). The program asks whether the arguments suit the command before
// it runs it, and returns the exit code Run gives from main.

#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class UtilityCommand {
public:
    virtual ~UtilityCommand() = default;

    virtual std::string_view Name() const = 0;
    // The arguments include the command's name.
    virtual bool ValidateArguments(std::span<const std::string> arguments) const = 0;
    // The process's exit code: 0 for success.
    virtual int Run(UtilityContext& context, std::span<const std::string> arguments) = 0;
};

// Runs the command named by the first argument and gives its exit code, for
// the program to return from main. ArgumentError for no arguments, a name no
// command has, or arguments the command refuses.
int RunUtilityCommand(std::span<UtilityCommand* const> commands, UtilityContext& context,
                      std::span<const std::string> arguments);

} // namespace Veltor::Common
