#pragma once

// Lists a multi-volume install cabinet from its header file alone: per
// volume, in order of first appearance, a line with its number, then one
// line per file it holds, by the key the install action extracts it by.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>

namespace Veltor::Common {

class VolumeCabinetListCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--list-volume-cabinet";
    static constexpr std::string_view VolumeFormat = "Volume {}:";
    static constexpr std::string_view FileFormat = "\t{}";

    std::string_view Name() const override { return CommandName; }
    // The file's path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;
};

} // namespace Veltor::Common
