#pragma once

// The utility's "--engine-docs <fields|members|all>": writes the reference of
// the engine's own classes (those of the Veltor.Game module).

#include "Veltor.Mods.Common/Tooling/DocumentationCommand.h"

#include <iosfwd>
#include <string_view>

namespace Veltor::Common {

class EngineDocsCommand : public DocumentationCommand {
public:
    static constexpr std::string_view CommandName = "--engine-docs";

    explicit EngineDocsCommand(std::ostream* output = nullptr) : DocumentationCommand(1, 2, output) {}

    std::string_view Name() const override { return CommandName; }

protected:
    TypeDocumentation MakeDocumentation(UtilityContext& context, std::span<const std::string> arguments,
                                        int32_t parts) const override;
};

} // namespace Veltor::Common
