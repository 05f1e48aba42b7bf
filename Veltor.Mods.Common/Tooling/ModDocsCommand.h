#pragma once

// The utility's "--mod-docs <fields|members|all>": writes the reference of
// the classes of the code modules the loaded content's manifest lists.

#include "Veltor.Mods.Common/Tooling/DocumentationCommand.h"

#include <iosfwd>
#include <string_view>

namespace Veltor::Common {

class ModDocsCommand : public DocumentationCommand {
public:
    static constexpr std::string_view CommandName = "--mod-docs";

    explicit ModDocsCommand(std::ostream* output = nullptr) : DocumentationCommand(1, 2, output) {}

    std::string_view Name() const override { return CommandName; }

protected:
    TypeDocumentation MakeDocumentation(UtilityContext& context, std::span<const std::string> arguments,
                                        int32_t parts) const override;
};

} // namespace Veltor::Common
