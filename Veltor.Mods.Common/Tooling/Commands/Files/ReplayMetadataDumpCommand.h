#pragma once

// Prints the information block of a replay file as data-tree text: the
// match record under its key, a PlayersLine, then each player record under
// its index (0, 1, ...), every line of those indented by PlayerPrefix. It
// does not publish or read the content.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ReplayMetadataDumpCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--replay-metadata";
    static constexpr std::string_view PlayersLine = "Players:";
    static constexpr std::string_view PlayerPrefix = "\t";

    std::string_view Name() const override { return CommandName; }
    // The replay file path, then anything.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // FileNotFoundError for a missing file, InvalidDataError naming the path
    // for a file without a readable information block, ContentError for
    // one whose text is no match record.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
