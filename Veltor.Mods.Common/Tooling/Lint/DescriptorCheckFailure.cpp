/*
 * Builds the single line that the descriptor checks pass to onError from their catch blocks.
 */
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::string DescriptorCheckFailure(const std::exception& error, std::string_view descriptorName) {
    return fmt::format("{} (while checking the descriptor {}).", error.what(), descriptorName);
}

} // namespace Veltor::Common
