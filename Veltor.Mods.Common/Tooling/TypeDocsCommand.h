#pragma once

// The utility's "--type-docs <class> <fields|members|all>": writes the
// reference of one class, found by its name as content names classes (the
// engine's module first, then the manifest's code modules).

#include "Veltor.Mods.Common/Tooling/DocumentationCommand.h"

#include <iosfwd>
#include <string_view>

namespace Veltor::Common {

class TypeDocsCommand : public DocumentationCommand {
public:
    static constexpr std::string_view CommandName = "--type-docs";

    explicit TypeDocsCommand(std::ostream* output = nullptr) : DocumentationCommand(2, 3, output) {}

    std::string_view Name() const override { return CommandName; }

protected:
    TypeDocumentation MakeDocumentation(UtilityContext& context, std::span<const std::string> arguments,
                                        int32_t parts) const override;
};

} // namespace Veltor::Common
