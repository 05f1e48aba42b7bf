/*
 * Finds the command whose name equals the first argument exactly, lets it judge the whole argument
 * list, then runs it and passes its exit code up.
 */
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

int RunUtilityCommand(std::span<UtilityCommand* const> commands, UtilityContext& context,
                      std::span<const std::string> arguments) {
    // Tested first because the loop reads arguments[0].
    if (arguments.empty()) throw ArgumentError("No utility command was named.", "arguments");
    for (UtilityCommand* command : commands) {
        if (command->Name() != arguments[0]) continue;
        // A refusal throws here, so Run sees only argument lists its own command accepted.
        if (!command->ValidateArguments(arguments))
            throw ArgumentError(fmt::format("Wrong arguments for the utility command '{}'.", arguments[0]),
                                "arguments");
        return command->Run(context, arguments);
    }
    throw ArgumentError(fmt::format("There is no utility command '{}'.", arguments[0]), "arguments");
}

} // namespace Veltor::Common
