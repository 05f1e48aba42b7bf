#pragma once

// The utility sub-command that imports one legacy map of the second game
// into the engine map package "<file stem>.zip" in the current directory:
//
//     --import-legacy-yarv2-map <map file> [--overwrite]
//
// An existing package stays unless --overwrite is given; a failed import
// writes nothing and prints no completion line. Status 0 when the package
// is written, 1 otherwise (with a line saying why).

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class LegacyMapImportCommand final : public Common::UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--import-legacy-yarv2-map";
    static constexpr std::string_view OverwriteFlag = "--overwrite";
    static constexpr std::string_view PackageSuffix = ".zip";

    std::string_view Name() const override { return CommandName; }
    // The command's name and the map file, then --overwrite or nothing.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(Common::UtilityContext& context, std::span<const std::string> arguments) override;

    // The package the file imports into: its stem and the suffix, or none
    // for a stem that is empty, a dot name or holds control characters.
    static std::optional<std::string> PackageNameOf(std::string_view fileName);
};

} // namespace Veltor::Yarv2
