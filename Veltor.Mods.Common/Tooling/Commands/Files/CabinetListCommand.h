#pragma once

// Lists the entries of a single-file cabinet archive, one line per entry
// name in table order; an archive without entries writes nothing.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class CabinetListCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--list-cabinet";
    static constexpr std::string_view LineFormat = "{}";

    std::string_view Name() const override { return CommandName; }
    // The file's path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
