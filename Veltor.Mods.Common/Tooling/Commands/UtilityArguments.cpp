/*
 * Scans a whole argument list, the command name at element 0 included, for one exact option text.
 */
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <algorithm>

namespace Veltor::Common {

bool UtilityArguments::HasOption(List arguments, std::string_view option) noexcept {
    return std::any_of(arguments.begin(), arguments.end(),
                       [option](const std::string& argument) { return argument == option; });
}

} // namespace Veltor::Common
