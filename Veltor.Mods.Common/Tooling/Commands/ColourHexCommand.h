#pragma once

// What the two colour conversion commands share: every argument is one
// colour of three or four decimal components (0 to 255) separated by
// commas (empty parts dropped), and the colours are written on one line as
// hexadecimal colour text, RRGGBB, with AA after it when the alpha is given
// and not 255. The commands differ in where a four-part colour keeps its
// alpha (AlphaFirst). The validation names each bad argument by its
// position, each bad part too, and then writes the help; it runs before
// the command has a context, so it writes through Validation().

#include "Veltor.Mods.Common/Tooling/Commands/ValidationLines.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ColourHexCommand : public UtilityCommand {
public:
    static constexpr std::string_view ColourSeparator = ", ";

    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // The content is neither published nor read.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The colour text of one argument; ArgumentError for one the validation
    // refuses.
    std::string ConvertColour(std::string_view argument) const;
    virtual void WriteHelp() const = 0;

    ValidationLines& Validation() noexcept { return validation_; }
    const ValidationLines& Validation() const noexcept { return validation_; }

protected:
    virtual bool AlphaFirst() const noexcept = 0;
    void WriteHelpLines(std::span<const std::string_view> lines) const;

private:
    ValidationLines validation_;
};

} // namespace Veltor::Common
