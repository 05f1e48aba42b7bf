#pragma once

// The argument forms that utility sub-commands accept, by count, and the
// option test. Element 0 of a list is the command's own name; options are
// fixed texts matched exactly (letter case counts) anywhere in the list.

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class UtilityArguments {
public:
    UtilityArguments() = delete;

    using List = std::span<const std::string>;

    // The command name alone.
    static bool NoArguments(List arguments) noexcept { return arguments.size() == 1; }
    static bool ExactlyOne(List arguments) noexcept { return arguments.size() == 2; }
    static bool ExactlyTwo(List arguments) noexcept { return arguments.size() == 3; }
    static bool OneOrTwo(List arguments) noexcept { return arguments.size() == 2 || arguments.size() == 3; }
    static bool AtLeastOne(List arguments) noexcept { return arguments.size() > 1; }
    // Two positional arguments, then optional options.
    static bool AtLeastTwo(List arguments) noexcept { return arguments.size() > 2; }
    static bool AtLeastThree(List arguments) noexcept { return arguments.size() >= 4; }
    static bool Free(List) noexcept { return true; }

    // Whether the option stands anywhere in the list (given twice, it
    // still only counts as given).
    static bool HasOption(List arguments, std::string_view option) noexcept;
};

} // namespace Veltor::Common
