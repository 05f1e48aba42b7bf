#pragma once

// Copies files of the loaded package's content file system into the
// current directory, each under its name exactly as given (a mount prefix
// or folder part stays in the path; no folders are made), and confirms
// each with one line. It does not publish the content.
//
// A name that would write outside the current directory (an absolute path,
// or one with a ".." part) is refused, and so is a name the file system
// does not resolve: the run stops there with an error naming it, and the
// files copied before stay.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ContentFileExtractCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--extract";

    std::string_view Name() const override { return CommandName; }
    // At least one file name.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // FileNotFoundError for a name that does not resolve, ArgumentError for
    // one outside the current directory; the platform's errors for a file
    // that cannot be written.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
