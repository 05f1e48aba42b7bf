#pragma once

// Prints the content identifier of the map package at a path (relative
// paths against the engine directory), as one line. It does not publish
// the content.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class MapIdentifierCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--map-identifier";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // ContentError when nothing opens at the path.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
