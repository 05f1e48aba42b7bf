#pragma once

// One sub-command a code module offers to the utility program: its name (the
// word the user types), the arguments it takes and what it does, for the
// program's help, and how to make one. Each module lists its entries in one
// function (UtilityCommands()), which the program reads explicitly.

#include <memory>
#include <string_view>

namespace Veltor::Common {

class UtilityCommand;

struct UtilityCommandEntry {
    std::string_view Name;
    // "<required> [optional] [--option]", empty for none.
    std::string_view Arguments;
    std::string_view Summary;
    std::unique_ptr<UtilityCommand> (*Make)();

    template <typename Command>
    static std::unique_ptr<UtilityCommand> MakeCommand() {
        return std::make_unique<Command>();
    }
};

} // namespace Veltor::Common
