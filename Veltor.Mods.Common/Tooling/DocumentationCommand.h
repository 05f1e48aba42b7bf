#pragma once

// The shape the engine's documentation sub-commands share: one argument is a
// word choosing the parts to write (fields, members or all), the command
// makes its TypeDocumentation from the arguments and writes it to the
// output, standard output unless another stream is given.

#include "Veltor.Mods.Common/Tooling/TypeDocumentation.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class DocumentationCommand : public UtilityCommand {
public:
    // At least minimumArguments arguments (the name included), and the one
    // at wordIndex is one of TypeDocumentation::PartWords.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // Writes the documentation; 0. The documentation's errors (an unknown
    // class) pass through.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

protected:
    DocumentationCommand(std::size_t wordIndex, std::size_t minimumArguments, std::ostream* output);
    virtual TypeDocumentation MakeDocumentation(UtilityContext& context, std::span<const std::string> arguments,
                                                int32_t parts) const = 0;

private:
    std::size_t wordIndex_;
    std::size_t minimumArguments_;
    std::ostream* output_;
};

} // namespace Veltor::Common
