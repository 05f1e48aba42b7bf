#pragma once

// Checks every terrain set of the package: each terrain set validator of
// the world's rules looks at the definition (when it is a terrain tile set),
// and the sprite files that the terrain set's sequences reserve are looked
// up, each one the file system does not have reported with the place that
// named it. Problems are written as lines; any of them gives exit code 1.
// Failures of one terrain set are reported and the next one is checked.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class TerrainSetCheckCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--check-terrain-sets";
    static constexpr std::string_view ProblemPrefix = "Problem: ";
    static constexpr std::string_view FailurePrefix = "Failed: ";

    std::string_view Name() const override { return CommandName; }
    // Arguments are ignored.
    bool ValidateArguments(std::span<const std::string>) const override { return true; }
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
